/*
 * Helpers for the widget tests: a layer that takes the touches reaching it and counts them, and a
 * function that turns a touch phase into a short word.
 */
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace widgets_test {

// A full-screen layer under the widgets that claims whatever reaches it.
class Backdrop : public engine::Layer {
 public:
  static Backdrop* create() { return engine::create<Backdrop>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  // Counts presses, not events: a touch that begins, moves and ends adds one.
  bool onTouchBegan(engine::Touch&) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

inline const char* eventName(engine::TouchPhase type) {
  switch (type) {
    case engine::TouchPhase::Began:
      return "began";
    case engine::TouchPhase::Moved:
      return "moved";
    case engine::TouchPhase::Ended:
      return "ended";
    case engine::TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

}  // namespace widgets_test
