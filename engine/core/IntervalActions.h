#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

// Base of the moves that work on offsets from where the node starts. The
// change is applied on top of wherever the node is, so several of them (and
// positions set between steps) on one node add up.
class RelativeMove : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // The offset from the start at fraction t (zero at 0).
  virtual Vec2 offsetAt(float t) const = 0;

 private:
  Vec2 start_;
  Vec2 previous_;
};

class MoveBy : public RelativeMove {
 public:
  static MoveBy* create(float duration, Vec2 delta) { return engine::create<MoveBy>(duration, delta); }
  bool init(float duration, Vec2 delta);
  Action* clone() const override { return create(getDuration(), delta_); }

 protected:
  Vec2 offsetAt(float t) const override { return delta_ * t; }
  Vec2 delta_;
};

// Moves to an absolute position and ends exactly on it.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position) { return engine::create<MoveTo>(duration, position); }
  bool init(float duration, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), end_); }

 private:
  Vec2 start_;
  Vec2 end_;
};

// Jumps along a delta in arcs of the given height.
class JumpBy : public RelativeMove {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps) {
    return engine::create<JumpBy>(duration, delta, height, jumps);
  }
  bool init(float duration, Vec2 delta, float height, int jumps);
  Action* clone() const override { return create(getDuration(), delta_, height_, jumps_); }

 protected:
  Vec2 offsetAt(float t) const override;
  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 1;
};

// Jumps to an absolute position (the delta is taken when the action starts).
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 position, float height, int jumps) {
    return engine::create<JumpTo>(duration, position, height, jumps);
  }
  bool init(float duration, Vec2 position, float height, int jumps);
  void startWithTarget(Node* target) override;
  Action* clone() const override { return create(getDuration(), end_, height_, jumps_); }

 private:
  Vec2 end_;
};

struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// A cubic Bezier curve from the node's position, with points relative to it.
class BezierBy : public RelativeMove {
 public:
  static BezierBy* create(float duration, const BezierConfig& config) {
    return engine::create<BezierBy>(duration, config);
  }
  bool init(float duration, const BezierConfig& config);
  Action* clone() const override { return create(getDuration(), config_); }

 protected:
  Vec2 offsetAt(float t) const override;
  BezierConfig config_;
  BezierConfig relative_;
};

// A cubic Bezier curve from the node's position through absolute points.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config) {
    return engine::create<BezierTo>(duration, config);
  }
  void startWithTarget(Node* target) override;
  Action* clone() const override { return create(getDuration(), config_); }
};

// A cardinal spline through absolute points; tension 0 gives a Catmull-Rom curve.
class CardinalSplineTo : public ActionInterval {
 public:
  static CardinalSplineTo* create(float duration, std::vector<Vec2> points, float tension) {
    return engine::create<CardinalSplineTo>(duration, std::move(points), tension);
  }
  bool init(float duration, std::vector<Vec2> points, float tension);
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), points_, tension_); }

 protected:
  Vec2 pointAt(float t) const;
  std::vector<Vec2> points_;
  float tension_ = 0;
};

// A cardinal spline through points relative to where the node starts.
class CardinalSplineBy : public CardinalSplineTo {
 public:
  static CardinalSplineBy* create(float duration, std::vector<Vec2> points, float tension) {
    return engine::create<CardinalSplineBy>(duration, std::move(points), tension);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), points_, tension_); }

 private:
  Vec2 start_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale) { return engine::create<ScaleTo>(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
  }
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), endX_, endY_); }

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the node's scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale) { return engine::create<ScaleBy>(duration, scale, scale); }
  static ScaleBy* create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleBy>(duration, scaleX, scaleY);
  }
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  Action* clone() const override { return create(getDuration(), factorX_, factorY_); }

 private:
  float factorX_ = 1, factorY_ = 1;
};

// Turns to an absolute angle. The start is taken modulo 360 and the turn goes
// the whole way to the target, so a target several turns away spins that often.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees) { return engine::create<RotateTo>(duration, degrees); }
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), end_); }

 private:
  float start_ = 0;
  float end_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees) { return engine::create<RotateBy>(duration, degrees); }
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), delta_); }

 private:
  float start_ = 0;
  float delta_ = 0;
};

// Fades from the current opacity; values in between are truncated and the
// last step lands exactly on the target.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }
  bool init(float duration, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), to_); }

 private:
  std::uint8_t from_ = 0;
  std::uint8_t to_ = 0;
};

struct FadeIn {
  static FadeTo* create(float duration) { return FadeTo::create(duration, 255); }
};

struct FadeOut {
  static FadeTo* create(float duration) { return FadeTo::create(duration, 0); }
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return engine::create<TintTo>(duration, Color3B{r, g, b});
  }
  bool init(float duration, Color3B color);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return engine::create<TintTo>(getDuration(), to_); }

 private:
  Color3B from_;
  Color3B to_;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int dr, int dg, int db) { return engine::create<TintBy>(duration, dr, dg, db); }
  bool init(float duration, int dr, int dg, int db);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), dr_, dg_, db_); }

 private:
  Color3B from_;
  int dr_ = 0, dg_ = 0, db_ = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return engine::create<DelayTime>(duration); }
  bool init(float duration) { return initWithDuration(duration); }
  void update(float) override {}
  Action* clone() const override { return create(getDuration()); }
};

}  // namespace engine
