#pragma once

#include "meta/StandInPopup.h"

// The sign-out popup. A stand-in until the popup itself is built, opened by the
// title screen; a tap closes it.
class SignOutLayer : public StandInPopup {
 public:
  static SignOutLayer* create() { return engine::create<SignOutLayer>(); }
};
