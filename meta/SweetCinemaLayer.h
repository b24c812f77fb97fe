#pragma once

#include "meta/StandInPopup.h"

// The balloon board. A stand-in until the popup itself is built, opened by the
// level map's heads-up display; a tap closes it.
class SweetCinemaLayer : public StandInPopup {
 public:
  static SweetCinemaLayer* create() { return engine::create<SweetCinemaLayer>(); }
};
