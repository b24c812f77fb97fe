/*
 * Each update places the target at its recorded start plus freshly drawn offsets, so the offsets
 * do not add up from step to step.
 */
#include "play/ShakeAction.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace {

// A draw of the game's random source as a fraction in [0, 1), as rand() / 2^31.
float unitDraw() { return static_cast<float>(static_cast<double>(engine::rand()) / 2147483648.0); }

// The draw is stretched to run from -strength to strength, then scaled by t: strength 10, draw
// 0.75 and t 0.5 give (15 - 10) * 0.5 = 2.5.
float offset(float strength, float t) { return (unitDraw() * 2 * strength - strength) * t; }

}  // namespace

ShakeAction* ShakeAction::create(float duration, float strength) {
  return engine::create<ShakeAction>(duration, strength);
}

bool ShakeAction::init(float duration, float strength) {
  strengthX_ = strength;
  strengthY_ = strength;
  return initWithDuration(duration);
}

void ShakeAction::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getPositionX();
  startY_ = target->getPositionY();
}

void ShakeAction::update(float t) {
  if (!target_) return;
  const float dx = offset(strengthX_, t);
  const float dy = offset(strengthY_, t);
  target_->setPosition(startX_ + dx, startY_ + dy);
}

void ShakeAction::stop() {
  if (target_) target_->setPosition(startX_, startY_);
  ActionInterval::stop();
}
