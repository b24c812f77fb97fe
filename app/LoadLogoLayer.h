#pragma once

#include "engine/core/Scene.h"

// The boot screen: shows the logo, counts the launch, asks for the signed-in
// player's progress, loads every skeletal animation and sound ahead of use,
// hands the banner and the splash screen to the Java part, then gives way to
// the title screen.
class LoadLogoLayer : public engine::Layer {
 public:
  static constexpr float BootStepDelay = 0.3f;
  // From the start of the boot step to the title screen.
  static constexpr float TitleDelay = 0.8f;
  static constexpr float TitleFadeSeconds = 0.3f;

  // A new scene holding one boot layer at z-order 0; empty when the layer
  // cannot be built.
  static engine::Scene* scene();
  static LoadLogoLayer* create() { return engine::create<LoadLogoLayer>(); }

  bool init() override;
  // The boot step, once, 0.3 s after the layer is built.
  void LoadGameData(float dt);
  // Replaces the boot scene by the title screen.
  void TansToNextScene(float dt);

 private:
  static void RegisterAnimations();
  static void PreloadSounds();
};
