#pragma once

#include "meta/StandInPopup.h"

// The delete-account popup. A stand-in until the popup itself is built, opened by the
// title screen; a tap closes it.
class DeleteAccountLayer : public StandInPopup {
 public:
  static DeleteAccountLayer* create() { return engine::create<DeleteAccountLayer>(); }
};
