/*
 * Turns virtual seconds into whole director frames of one animation interval each, so the result
 * depends on the frame count and not on the clock.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>

namespace engine {

void HeadlessBackend::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) director_.mainLoop(director_.getAnimationInterval());
}

void HeadlessBackend::advance(double seconds) {
  if (seconds <= 0) return;
  double interval = director_.getAnimationInterval();
  // Rounds to the nearest frame: at 1/60 a frame, 0.1 seconds gives 6.
  int frames = static_cast<int>(std::lround(seconds / interval));
  runFrames(frames < 1 ? 1 : frames);
}

bool HeadlessBackend::advanceUntil(double maxSeconds, const std::function<bool()>& predicate) {
  double interval = director_.getAnimationInterval();
  int frames = static_cast<int>(std::lround(maxSeconds / interval));
  for (int i = 0; i < frames; ++i) {
    if (predicate()) return true;
    director_.mainLoop(static_cast<float>(interval));
  }
  // Checked once more after the last frame, and the only check when no frame fits.
  return predicate();
}

}  // namespace engine
