#pragma once

#include "engine/core/Scene.h"

// The level map. A stand-in until the map itself is built: an empty layer in
// the scene the loading screen leads to.
class LevelChooseLayer : public engine::Layer {
 public:
  // A new scene holding a new map layer at z-order 0; a layer that cannot be
  // built is left out.
  static engine::Scene* scene();
  static LevelChooseLayer* create() { return engine::create<LevelChooseLayer>(); }
};
