#pragma once

#include "engine/core/Action.h"

// Shakes a node about the place it had when the action started: each step
// moves it by a random offset that grows with the elapsed fraction, up to the
// strength on each axis, and the stop puts it back. The offsets are drawn from
// the game's random source, x first, so a scripted source reproduces a shake.
class ShakeAction : public engine::ActionInterval {
 public:
  // Null when the timed action cannot be set up.
  static ShakeAction* create(float duration, float strength);
  bool init(float duration, float strength);

  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;
  engine::Action* clone() const override { return create(getDuration(), strengthX_); }

 private:
  float strengthX_ = 0;
  float strengthY_ = 0;
  float startX_ = 0;
  float startY_ = 0;
};
