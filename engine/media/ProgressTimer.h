#pragma once

#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/media/Sprite.h"

namespace engine {

enum class ProgressType {
  // A sweep around the midpoint, starting straight up, clockwise (counter-
  // clockwise when reversed).
  Radial,
  // A part of the picture that grows from the midpoint along the axes whose
  // change rate is above 0.
  Bar,
};

// Shows part of a sprite's picture according to a percentage 0..100. The
// sprite is drawn by the timer, not added as a child; its flip, blend, colour
// and opacity apply together with the timer's own.
class ProgressTimer : public Node {
 public:
  // Null when the sprite is null (a picture that does not exist).
  static ProgressTimer* create(Sprite* sprite) { return engine::create<ProgressTimer>(sprite); }
  bool init(Sprite* sprite);

  Sprite* getSprite() const { return sprite_.get(); }
  void setSprite(Sprite* sprite);

  void setType(ProgressType type) { type_ = type; }
  ProgressType getType() const { return type_; }
  // Kept within 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  // In the picture's unit square, (0, 0) at the bottom left; kept within it.
  // A radial sweep turns about it; a bar grows from it: at 0 from the low
  // edge, at 1 from the high edge, at 0.5 from the middle both ways.
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  // For bars, per axis in 0..1: 0 keeps the axis whole, 1 grows it fully with
  // the percentage, values between grow it from that part of the picture up.
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return barChangeRate_; }
  // Radial: counter-clockwise. Bar: grows from the other side of the midpoint.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void drawBar(Renderer& renderer, const DrawState& state);
  void drawRadial(Renderer& renderer, const DrawState& state);
  DrawState spriteState(const DrawState& state) const;

  RefPtr<Sprite> sprite_;
  ProgressType type_ = ProgressType::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  bool reverse_ = false;
};

// Moves a progress timer's percentage from where it is when the action starts
// to the target, ending exactly on it.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage) {
    return engine::create<ProgressTo>(duration, percentage);
  }
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* clone() const override { return create(getDuration(), to_); }

 protected:
  ProgressTimer* timer_ = nullptr;
  float from_ = 0;
  float to_ = 0;
};

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage) {
    return engine::create<ProgressFromTo>(duration, fromPercentage, toPercentage);
  }
  bool init(float duration, float fromPercentage, float toPercentage);
  void startWithTarget(Node* target) override;
  Action* clone() const override { return create(getDuration(), start_, to_); }

 private:
  float start_ = 0;
};

}  // namespace engine
