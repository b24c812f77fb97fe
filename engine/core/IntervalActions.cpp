/*
 * Works out a node's position, scale, rotation, opacity or colour for a progress t that reaches 1
 * at the end of the action. The goal is stored by init, the node's current state is read by
 * startWithTarget, and update combines the two, so a start must come before the first update.
 * Since the state is read anew at each start, an action can run again from wherever the node then
 * stands. Several updates write the stored goal itself once t reaches 1, so rounding leaves no
 * remainder.
 */
#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The four weights add up to 1. At t = 0 only a counts, at t = 1 only d, and at 0.5 they are 1/8,
// 3/8, 3/8 and 1/8.
Vec2 cubicBezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  float u = 1 - t;
  return a * (u * u * u) + b * (3 * t * u * u) + c * (3 * t * t * u) + d * (t * t * t);
}

// The goal is an int because TintBy may aim outside 0 to 255, where the clamp holds the result at
// the edge. The cast drops the fraction: 100 to 201 at 0.5 gives 150.
std::uint8_t lerpByte(std::uint8_t from, int to, float t) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(from + (to - from) * t), 0, 255));
}

}  // namespace

// ---- relative moves

void RelativeMove::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

// If the last step left the node at (4, 0) and something else moved it to (4, 3), start_ also
// rises by 3. Two relative moves on one node therefore add up.
void RelativeMove::update(float t) {
  // Whatever moved the node since the last step moves the path with it.
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + offsetAt(t);
  target_->setPosition(previous_);
}

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

bool MoveTo::init(float duration, Vec2 position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t); }

// ---- JumpBy / JumpTo

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  // With 0 jumps the phase would stay 0 and the node would never lift.
  jumps_ = std::max(1, jumps);
  return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const {
  float phase = std::fmod(t * jumps_, 1.0f);
  // The parabola is 0 at both ends of a hop and 1 in its middle. With 2 jumps and a height of 50,
  // t = 0.25 gives phase 0.5 and a lift of 50, and t = 0.5 is a landing.
  float lift = t >= 1 ? 0 : height_ * 4 * phase * (1 - phase);
  return {delta_.x * t, delta_.y * t + lift};
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
  end_ = position;
  // The delta stays zero until startWithTarget knows where the node stands.
  return JumpBy::init(duration, {}, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

// ---- Bezier

bool BezierBy::init(float duration, const BezierConfig& config) {
  config_ = config;
  // BezierTo rewrites relative_ at each start and needs config_ unchanged to do so.
  relative_ = config;
  return initWithDuration(duration);
}

Vec2 BezierBy::offsetAt(float t) const {
  return cubicBezier({0, 0}, relative_.controlPoint1, relative_.controlPoint2, relative_.endPosition, t);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 from = target->getPosition();
  relative_ = {config_.controlPoint1 - from, config_.controlPoint2 - from, config_.endPosition - from};
}

// ---- Cardinal spline

bool CardinalSplineTo::init(float duration, std::vector<Vec2> points, float tension) {
  // At least one point is needed, since pointAt reads the last one.
  if (points.empty()) return false;
  points_ = std::move(points);
  tension_ = tension;
  return initWithDuration(duration);
}

Vec2 CardinalSplineTo::pointAt(float t) const {
  const std::size_t count = points_.size();
  if (count == 1 || t >= 1) return points_.back();
  float segment = 1.0f / static_cast<float>(count - 1);
  // With 5 points a segment spans 0.25, so t = 0.6 falls in segment 2 at local 0.4. The upper
  // limit keeps rounding from stepping past the last segment.
  std::size_t index = std::min(static_cast<std::size_t>(t / segment), count - 2);
  float local = (t - segment * static_cast<float>(index)) / segment;
  // Beyond either end the end point is repeated, so the outer segments also have four points.
  auto at = [&](long i) { return points_[static_cast<std::size_t>(std::clamp<long>(i, 0, long(count) - 1))]; };
  Vec2 p0 = at(long(index) - 1), p1 = at(long(index)), p2 = at(long(index) + 1), p3 = at(long(index) + 2);
  float t2 = local * local, t3 = t2 * local;
  // The curve passes through p1 at local 0 and p2 at local 1. A tension of 1 makes s zero, which
  // leaves straight lines between the points.
  float s = (1 - tension_) / 2;
  float b1 = s * ((-t3 + 2 * t2) - local);
  float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
  float b3 = s * (t3 - 2 * t2 + local) + (-2 * t3 + 3 * t2);
  float b4 = s * (t3 - t2);
  return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

void CardinalSplineTo::update(float t) { target_->setPosition(pointAt(t)); }

void CardinalSplineBy::startWithTarget(Node* target) {
  CardinalSplineTo::startWithTarget(target);
  start_ = target->getPosition();
}

// The points are offsets from the start, so a first point other than (0, 0) shifts the node at
// once.
void CardinalSplineBy::update(float t) { target_->setPosition(start_ + pointAt(t)); }

// ---- Scale

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (t >= 1)
    target_->setScale(endX_, endY_);
  else
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
  factorX_ = scaleX;
  factorY_ = scaleY;
  return ScaleTo::init(duration, scaleX, scaleY);
}

// The base call comes first because it reads the starting scale. A scale of 1.5 with a factor of 2
// ends at 3.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

// ---- Rotate

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Whole turns are dropped and the sign is kept: 730 becomes 10 and -370 becomes -10. The shorter
  // way round is not sought, so 350 to 10 turns back through 340 degrees.
  start_ = std::fmod(target->getRotation(), 360.0f);
}

void RotateTo::update(float t) { target_->setRotation(t >= 1 ? end_ : start_ + (end_ - start_) * t); }

bool RotateBy::init(float duration, float degrees) {
  delta_ = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

// ---- Fade and tint

bool FadeTo::init(float duration, std::uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(t >= 1 ? to_ : lerpByte(from_, to_, t)); }

bool TintTo::init(float duration, Color3B color) {
  to_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (t >= 1) {
    target_->setColor(to_);
    return;
  }
  target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

bool TintBy::init(float duration, int dr, int dg, int db) {
  dr_ = dr;
  dg_ = dg;
  db_ = db;
  return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

// Each step starts from from_, so clamping does not build up: red 200 with dr_ 100 gives 250 at t
// = 0.5 and stays at 255 near the end.
void TintBy::update(float t) {
  target_->setColor({lerpByte(from_.r, from_.r + dr_, t), lerpByte(from_.g, from_.g + dg_, t),
                     lerpByte(from_.b, from_.b + db_, t)});
}

}  // namespace engine
