#pragma once

#include "engine/core/Scene.h"

// The collect-or-double popup. A stand-in until it is built: an empty layer
// that the result popup opens after its bonus video (window type 11). It will
// hand the reward back through CompleteGameLayer::SingleCoinsCallBack or
// DoubleCoinsCallBack on its parent.
class WatchVideoDoubleLayer : public engine::Layer {
 public:
  static WatchVideoDoubleLayer* create() { return engine::create<WatchVideoDoubleLayer>(); }
};
