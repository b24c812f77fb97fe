#pragma once

#include "engine/core/Action.h"

// Shakes a node about its place for a while. For now it only takes its time;
// the shake itself comes with the special pieces that use it.
class ShakeAction : public engine::ActionInterval {
 public:
  static ShakeAction* create(float duration, float strength);
  bool init(float duration, float strength);
  void update(float) override {}
  engine::Action* clone() const override { return create(getDuration(), strength_); }

 private:
  float strength_ = 0;
};
