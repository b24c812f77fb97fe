#pragma once

#include "engine/core/Scene.h"

// The coin store. A stand-in until it is built: an empty layer that the
// continue offer opens for lack of coins (window type 4). As its coins land it
// will refresh RelifeTimeLayer::SetCoinNewNum on its parent.
class ShopLayerTable : public engine::Layer {
 public:
  static ShopLayerTable* create() { return engine::create<ShopLayerTable>(); }
};
