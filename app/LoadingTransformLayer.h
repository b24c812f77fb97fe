#pragma once

#include "engine/core/Scene.h"

// The short screen between the level map and a level, both ways: a
// background, one decoration drawn at random and the animated caption; after
// 0.6 s it goes where the window type says.
class LoadingTransformLayer : public engine::Layer {
 public:
  static constexpr int DecorationCount = 5;
  static constexpr float LeaveDelay = 0.6f;
  static constexpr float FadeSeconds = 0.3f;

  // A new scene holding a new loading layer; without it when it cannot be built.
  static engine::Scene* scene();
  static LoadingTransformLayer* create() { return engine::create<LoadingTransformLayer>(); }

  bool init() override;
  // To the level map for WindowType 2, else to a new level scene.
  void TansToNextScene(float dt);

  // How many decoration pictures exist, counting from number 1 up to the
  // first missing one (at most 5).
  static int CountDecorations();
};
