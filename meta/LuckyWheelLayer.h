#pragma once

#include "meta/StandInPopup.h"

// The lucky wheel. A stand-in until the popup itself is built, opened by the
// level map's heads-up display; a tap closes it.
class LuckyWheelLayer : public StandInPopup {
 public:
  static LuckyWheelLayer* create() { return engine::create<LuckyWheelLayer>(); }
};
