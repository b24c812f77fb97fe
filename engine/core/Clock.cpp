/*
 * Holds one replaceable clock for the process and derives the Unix time, the split time and the
 * local date from it, so a swap moves them all together.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {

std::unique_ptr<WallClock>& current() {
  static std::unique_ptr<WallClock> clock = std::make_unique<SystemClock>();
  return clock;
}

}  // namespace

std::int64_t SystemClock::nowMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void setWallClock(std::unique_ptr<WallClock> clock) {
  current() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

WallClock& wallClock() { return *current(); }

std::time_t unixTime() { return static_cast<std::time_t>(wallClock().nowMicros() / 1000000); }

TimeOfDay timeOfDay() {
  // Read once, so both parts belong to the same instant: 1500000 gives 1 second and 500000
  // microseconds.
  std::int64_t micros = wallClock().nowMicros();
  return {micros / 1000000, micros % 1000000};
}

std::tm localCalendar() {
  std::time_t now = unixTime();
  std::tm result{};
  localtime_r(&now, &result);
  return result;
}

}  // namespace engine
