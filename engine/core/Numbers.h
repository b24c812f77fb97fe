#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

namespace engine {

// A number read from a file as a float, or none when a float cannot hold it:
// not finite, beyond the float range (it would turn into infinity) or so small
// that only a subnormal could stand for it (a divisor that makes infinities).
inline std::optional<float> fittingFloat(double value) {
  double size = std::fabs(value);
  if (!std::isfinite(value) || size > FLT_MAX || (size != 0 && size < FLT_MIN)) return std::nullopt;
  return static_cast<float>(value);
}

// `value` within [low, high]; NaN, which no comparison orders, gives `low`,
// so the result always converts to an integer type that holds the range.
inline float clampedOrLow(float value, float low, float high) { return std::fmin(std::fmax(value, low), high); }

}  // namespace engine
