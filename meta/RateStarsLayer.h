#pragma once

#include "engine/core/Scene.h"

// The rating popup. A stand-in until it is built: an empty layer that the
// result popup opens over itself when a rating is due.
class RateStarsLayer : public engine::Layer {
 public:
  static RateStarsLayer* create() { return engine::create<RateStarsLayer>(); }
};
