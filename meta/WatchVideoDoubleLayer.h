#pragma once

#include "meta/StandInPopup.h"

// The collect-or-double popup. A stand-in until the popup itself is built,
// opened by the level map's heads-up display after a coins video; a tap
// closes it.
class WatchVideoDoubleLayer : public StandInPopup {
 public:
  static WatchVideoDoubleLayer* create() { return engine::create<WatchVideoDoubleLayer>(); }
};
