#pragma once

#include "engine/core/Input.h"
#include "engine/core/Scene.h"

// What a popup that is not built yet shows: nothing, over a screen that takes
// no touches while it is open. A tap anywhere closes it.
class StandInPopup : public engine::Layer {
 public:
  bool init() override {
    if (!engine::Layer::init()) return false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(engine::Touch&) override { return true; }
  void onTouchEnded(engine::Touch&) override { removeFromParent(); }
};
