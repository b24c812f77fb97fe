#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

// The wall clock the game reads (time, gettimeofday, the local calendar date).
// Tests and the driver replace it with a manual clock.
class WallClock {
 public:
  virtual ~WallClock() = default;
  // Microseconds since the epoch.
  virtual std::int64_t nowMicros() const = 0;
};

class SystemClock : public WallClock {
 public:
  std::int64_t nowMicros() const override;
};

class ManualClock : public WallClock {
 public:
  explicit ManualClock(std::int64_t unixSeconds = 0) : micros_(unixSeconds * 1000000) {}
  std::int64_t nowMicros() const override { return micros_; }
  void set(std::int64_t unixSeconds) { micros_ = unixSeconds * 1000000; }
  void advance(double seconds) { micros_ += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t micros_;
};

// Replaces the clock; null restores the system clock.
void setWallClock(std::unique_ptr<WallClock> clock);
WallClock& wallClock();

// time(): whole seconds since the epoch.
std::time_t unixTime();
// gettimeofday(): seconds and microseconds.
struct TimeOfDay {
  std::int64_t seconds;
  std::int64_t micros;
};
TimeOfDay timeOfDay();
// localtime() of the current time, in the machine's time zone.
std::tm localCalendar();

}  // namespace engine
