/*
 * Turns taps and drags into queued touches and runs frames of the headless backend between them,
 * so that each phase has had a frame before the next one is queued. When a call returns, the
 * finger is up again.
 */
#include "host/driver/Finger.h"

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"

namespace host {
namespace {

constexpr int kFramesPerStretch = 4;

engine::EventDispatcher& input() { return engine::Director::instance().getEventDispatcher(); }

}  // namespace

void tapAt(engine::HeadlessBackend& backend, engine::Vec2 at) {
  input().queueTouch(engine::TouchPhase::Began, at);
  backend.runFrames(1);
  input().queueTouch(engine::TouchPhase::Ended, at);
  backend.runFrames(1);
}

void dragThrough(engine::HeadlessBackend& backend, const std::vector<engine::Vec2>& points) {
  if (points.empty()) return;
  input().queueTouch(engine::TouchPhase::Began, points.front());
  backend.runFrames(1);
  for (std::size_t i = 1; i < points.size(); ++i) {
    for (int f = 1; f <= kFramesPerStretch; ++f) {
      // For four frames a stretch t is 0.25, 0.5, 0.75 and 1, so the last step reaches the end
      // point; three points take 1 + 8 + 1 frames.
      const float t = static_cast<float>(f) / kFramesPerStretch;
      input().queueTouch(engine::TouchPhase::Moved, points[i - 1] + (points[i] - points[i - 1]) * t);
      backend.runFrames(1);
    }
  }
  input().queueTouch(engine::TouchPhase::Ended, points.back());
  backend.runFrames(1);
}

}  // namespace host
