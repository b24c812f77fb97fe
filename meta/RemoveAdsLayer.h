#pragma once

#include "meta/StandInPopup.h"

// The ad-free offer. A stand-in until the popup itself is built, opened by the
// level map's heads-up display; a tap closes it.
class RemoveAdsLayer : public StandInPopup {
 public:
  static RemoveAdsLayer* create() { return engine::create<RemoveAdsLayer>(); }
};
