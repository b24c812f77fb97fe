#pragma once

#include "meta/StandInPopup.h"

// The gift offer. A stand-in until the popup itself is built, opened by the
// level map's heads-up display; a tap closes it.
class GiftSpecialOfferLayer : public StandInPopup {
 public:
  static GiftSpecialOfferLayer* create() { return engine::create<GiftSpecialOfferLayer>(); }
};
