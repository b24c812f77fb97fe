#pragma once

#include "engine/core/Scene.h"

// The level scene. A stand-in until the level scene itself is built: an
// empty layer in the scene the loading screen leads to.
class BlastPlayingScene : public engine::Layer {
 public:
  // A new scene holding a new level layer (tag 1).
  static engine::Scene* scene();
  static BlastPlayingScene* create() { return engine::create<BlastPlayingScene>(); }
};
