/*
 * Keeps the playing state of one armature's current movement and reports its events. Playing by
 * name or index ends in start, which resets the clock and flags; update then reports the start,
 * adds the frame's time and detects the end of a movement or cycle. A callback may play, stop or
 * pause in the middle of an update, so after reporting, update goes on only if report finds the
 * same movement still running.
 */
#include "engine/media/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/media/armature/Armature.h"

namespace engine {
namespace {

// Frame times are sums of float intervals; an end reached within this margin has come.
constexpr double kDueMargin = 1e-6;

// Callers get a reference, so the empty name needs a string that outlives the call.
const std::string& noName() {
  static const std::string empty;
  return empty;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data)
    : armature_(armature), data_(std::move(data)) {}

const std::string& ArmatureAnimation::getCurrentMovementName() const { return current_ ? current_->name : noName(); }

bool ArmatureAnimation::play(std::string_view movementName) {
  int index = data_->indexOf(movementName);
  if (index < 0) {
    logf(LogLevel::Warning, "armature", "%s has no movement \"%.*s\"", data_->name.c_str(),
         static_cast<int>(movementName.size()), movementName.data());
    return false;
  }
  start(index);
  return true;
}

bool ArmatureAnimation::playByIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= data_->movements.size()) {
    logf(LogLevel::Warning, "armature", "%s has no movement %d", data_->name.c_str(), index);
    return false;
  }
  start(index);
  return true;
}

void ArmatureAnimation::start(int index) {
  current_ = &data_->movements[static_cast<std::size_t>(index)];
  currentIndex_ = index;
  elapsed_ = 0;
  startPending_ = true;
  complete_ = false;
  stopped_ = false;
  paused_ = false;
  // Lets update skip the rest of this frame, so the movement does not receive time that passed
  // before it was played.
  playedInFrame_ = Director::instance().getFrameCount();
  ++generation_;
}

void ArmatureAnimation::stop() {
  stopped_ = true;
  startPending_ = false;
  ++generation_;
}

void ArmatureAnimation::pause() {
  if (isPlaying()) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

bool ArmatureAnimation::report(MovementEventType type) {
  if (!callback_) return true;
  std::uint64_t before = generation_;
  // The callback may replace itself or remove the armature; keep both alive until it returns.
  MovementEventCallback callback = callback_;
  RefPtr<Armature> keepAlive(&armature_);
  callback(&armature_, type, current_->name);
  // The generation check catches a callback that replays the same movement, which a comparison of
  // names or indices would miss.
  return generation_ == before && isPlaying();
}

void ArmatureAnimation::update(float dt) {
  if (!isPlaying() || playedInFrame_ == Director::instance().getFrameCount()) return;
  if (startPending_) {
    // Cleared before the report, so a callback that pauses here does not get a second Start after
    // resuming.
    startPending_ = false;
    if (!report(MovementEventType::Start)) return;
  }
  elapsed_ += dt;
  double duration = current_->duration;
  if (!current_->loop) {
    if (elapsed_ + kDueMargin < duration) return;
    // Time and the complete flag are set before the report, so the callback sees a finished
    // movement and can play another without having its state overwritten afterwards.
    elapsed_ = duration;
    complete_ = true;
    report(MovementEventType::Complete);
    return;
  }
  if (duration <= kDueMargin) {
    // A loop no longer than the margin is as good as empty: it ends a cycle
    // once a frame rather than endlessly.
    elapsed_ = 0;
    report(MovementEventType::LoopComplete);
    return;
  }
  // With a duration of 0.5 and 1.2 seconds elapsed, two cycles are reported and 0.2 seconds carry
  // over into the next.
  for (int cycle = 0; elapsed_ + kDueMargin >= duration; ++cycle) {
    if (cycle == kMostLoopsPerFrame) {
      elapsed_ = std::fmod(elapsed_, duration);
      return;
    }
    // The margin can end a cycle slightly early, which would leave a tiny negative time.
    elapsed_ = std::max(0.0, elapsed_ - duration);
    if (!report(MovementEventType::LoopComplete)) return;
  }
}

}  // namespace engine
