#pragma once

#include "engine/core/Scene.h"

// The title screen. A stand-in until the title screen itself is built: an
// empty layer in the scene the boot screen leads to.
class EntryGameLayer : public engine::Layer {
 public:
  static constexpr int SceneTag = 22;

  // A new scene holding a new title layer at z-order -1 with tag 22; the
  // scene stays empty when the layer cannot be built.
  static engine::Scene* scene();
  static EntryGameLayer* create() { return engine::create<EntryGameLayer>(); }
};
