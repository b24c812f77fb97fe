#pragma once

#include <functional>

#include "engine/core/Director.h"

namespace engine {

// Runs the director on virtual time: nothing waits for the clock, a caller
// advances it frame by frame.
class HeadlessBackend {
 public:
  explicit HeadlessBackend(Director& director = Director::instance()) : director_(director) {}

  void runFrames(int frames);
  // Runs as many whole frames as fit the seconds (at least one for a positive time).
  void advance(double seconds);
  // Runs frames until the predicate holds or the time is up; tells whether it held.
  bool advanceUntil(double maxSeconds, const std::function<bool()>& predicate);
  // Virtual seconds of frames run.
  double now() const { return director_.getTotalTime(); }

 private:
  Director& director_;
};

}  // namespace engine
