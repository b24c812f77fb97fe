#pragma once

#include "engine/core/Scene.h"

// The ad-free offer. A stand-in until it is built: an empty layer that the
// result popup opens (window type 2). After a coin purchase it will refresh
// CompleteGameLayer::SetCoinNewNum on its parent.
class RemoveAdsLayer : public engine::Layer {
 public:
  static RemoveAdsLayer* create() { return engine::create<RemoveAdsLayer>(); }
};
