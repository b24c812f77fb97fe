/*
 * Offers time curves that wrap an interval action and change its pace but not its length. A caller
 * picks a named form, whose create() builds an Ease with the matching curve; the Ease then runs
 * like any interval action and feeds eased fractions to the one inside. The named structs hold no
 * state and are never the type of the resulting action, which is an Ease.
 */
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// The meaning of the rate depends on the curve: an exponent for In, Out and InOut, a period for
// the elastic curves, and ignored by the others. Back and elastic curves leave the range 0 to 1 on
// the way.
enum class EaseCurve {
  In,      // t^rate
  Out,     // t^(1/rate): rate 1 is linear
  InOut,
  ExponentialIn,
  ExponentialOut,
  ExponentialInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,     // rate is the period (0.3 by default)
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};

// The eased fraction for t in [0, 1]; every curve gives exactly 0 at 0 and 1 at 1.
float easeValue(EaseCurve curve, float t, float rate);

// Reshapes the time of an inner action.
class Ease : public ActionInterval {
 public:
  // The default of 1 makes In, Out and InOut linear. The elastic default of 0.3 comes from the
  // named forms, so pass a period when creating those curves here.
  static Ease* create(EaseCurve curve, ActionInterval* action, float rate = 1) {
    return engine::create<Ease>(curve, action, rate);
  }
  // Fails on a null action; otherwise the duration is read once, here.
  bool init(EaseCurve curve, ActionInterval* action, float rate);
  void startWithTarget(Node* target) override;
  // The eased value is not clamped, so under back and elastic curves the inner action must cope
  // with fractions below 0 or above 1.
  void update(float t) override { inner_->update(easeValue(curve_, t, rate_)); }
  void stop() override;
  Action* clone() const override;

 private:
  EaseCurve curve_ = EaseCurve::Out;
  float rate_ = 1;
  // Driven through update() by this wrapper, so it should not be run separately as well.
  RefPtr<ActionInterval> inner_;
};

// Named forms, as the screens use them.
struct EaseIn {
  // Rate 2 turns t = 0.5 into 0.25: a slow start.
  static Ease* create(ActionInterval* a, float rate) { return Ease::create(EaseCurve::In, a, rate); }
};
struct EaseOut {
  // The exponent is inverted: rate 2 turns t = 0.25 into 0.5, a fast start.
  static Ease* create(ActionInterval* a, float rate) { return Ease::create(EaseCurve::Out, a, rate); }
};
struct EaseInOut {
  static Ease* create(ActionInterval* a, float rate) { return Ease::create(EaseCurve::InOut, a, rate); }
};
struct EaseExponentialIn {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::ExponentialIn, a); }
};
struct EaseExponentialOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::ExponentialOut, a); }
};
struct EaseExponentialInOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::ExponentialInOut, a); }
};
struct EaseSineIn {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::SineIn, a); }
};
struct EaseSineOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::SineOut, a); }
};
struct EaseSineInOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::SineInOut, a); }
};
struct EaseBackIn {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BackIn, a); }
};
struct EaseBackOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BackOut, a); }
};
struct EaseBackInOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BackInOut, a); }
};
struct EaseElasticIn {
  // The period is a share of the whole run: 0.3 means one swing in 30 percent of it.
  static Ease* create(ActionInterval* a, float period = 0.3f) { return Ease::create(EaseCurve::ElasticIn, a, period); }
};
struct EaseElasticOut {
  static Ease* create(ActionInterval* a, float period = 0.3f) { return Ease::create(EaseCurve::ElasticOut, a, period); }
};
struct EaseElasticInOut {
  static Ease* create(ActionInterval* a, float period = 0.3f) {
    // The curve stretches the period by 1.5 within each half, so 0.3 becomes a swing of 0.225 of
    // the whole run.
    return Ease::create(EaseCurve::ElasticInOut, a, period);
  }
};
// Bounces turn back at the limits, so unlike back and elastic forms they do not overshoot.
struct EaseBounceIn {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BounceIn, a); }
};
struct EaseBounceOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BounceOut, a); }
};
struct EaseBounceInOut {
  static Ease* create(ActionInterval* a) { return Ease::create(EaseCurve::BounceInOut, a); }
};

}  // namespace engine
