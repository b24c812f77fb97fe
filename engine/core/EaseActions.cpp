/*
 * Bends the progress of an inner action along a chosen curve. Ease takes over the inner action's
 * duration and forwards start and stop; on each update easeValue() pins the two ends and leaves
 * the values between them to curveValue(). The bounce and elastic shapes come from shared helpers,
 * mirrored or halved for their in and in-out forms.
 */
#include "engine/core/EaseActions.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas with the same steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float elastic(float t, float period, bool in) {
  // A quarter period of shift puts the sine at -1 where the decay factor is 1, so the in form ends
  // at 1 and the out form starts at 0.
  float s = period / 4;
  if (in) {
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
  }
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float curveValue(EaseCurve curve, float t, float rate) {
  switch (curve) {
    case EaseCurve::In: return std::pow(t, rate);
    case EaseCurve::Out: return std::pow(t, 1 / rate);
    case EaseCurve::InOut: {
      // Each half covers half the range: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      float u = t * 2;
      return u < 1 ? 0.5f * std::pow(u, rate) : 1 - 0.5f * std::pow(2 - u, rate);
    }
    // The offset nearly cancels 2^-10 at the start but leaves 0.999 at the end, which easeValue()
    // replaces with 1.
    case EaseCurve::ExponentialIn: return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case EaseCurve::ExponentialOut: return 1 - std::pow(2.0f, -10 * t);
    case EaseCurve::ExponentialInOut:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case EaseCurve::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseCurve::SineOut: return std::sin(t * kPi / 2);
    case EaseCurve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    // Negative until t is about 0.63, which makes the motion first pull back.
    case EaseCurve::BackIn: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case EaseCurve::BackOut: {
      float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case EaseCurve::BackInOut: {
      const float s = kBackOvershoot * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case EaseCurve::ElasticIn: return elastic(t, rate, true);
    case EaseCurve::ElasticOut: return elastic(t, rate, false);
    case EaseCurve::ElasticInOut: {
      float u = t * 2;
      return u < 1 ? 0.5f * elastic(u, rate * 1.5f, true) : 0.5f * elastic(u - 1, rate * 1.5f, false) + 0.5f;
    }
    case EaseCurve::BounceIn: return 1 - bounceOut(1 - t);
    case EaseCurve::BounceOut: return bounceOut(t);
    case EaseCurve::BounceInOut: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) * 0.5f : bounceOut(2 * t - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enumerators; time then stays linear.
  return t;
}

}  // namespace

float easeValue(EaseCurve curve, float t, float rate) {
  // Several formulas miss their ends slightly, so these are returned exactly and the inner action
  // finishes on 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return curveValue(curve, t, rate);
}

bool Ease::init(EaseCurve curve, ActionInterval* action, float rate) {
  if (!action) return false;
  curve_ = curve;
  rate_ = rate;
  inner_ = action;
  return initWithDuration(action->getDuration());
}

void Ease::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Ease::stop() {
  inner_->stop();
  ActionInterval::stop();
}

Action* Ease::clone() const { return create(curve_, static_cast<ActionInterval*>(inner_->clone()), rate_); }

}  // namespace engine
