#pragma once

#include "meta/StandInPopup.h"

// The sign-in popup. A stand-in until the popup itself is built, opened by the
// title screen; a tap closes it.
class SignInLayer : public StandInPopup {
 public:
  static SignInLayer* create() { return engine::create<SignInLayer>(); }
};
