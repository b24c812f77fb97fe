#pragma once

#include "meta/StandInPopup.h"

// The coin store. A stand-in until the popup itself is built, opened by the
// level map's heads-up display; a tap closes it.
class ShopLayerTable : public StandInPopup {
 public:
  static ShopLayerTable* create() { return engine::create<ShopLayerTable>(); }
};
