/*
 * Keeps the nodes' timers in one list and fires the due ones from update(). Cancelling only marks
 * a timer; compact() removes marked timers at once, or after the pass when update() is running.
 * That lets a callback arm, cancel or clear timers while the list is being walked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/EraseThenDestroy.h"

namespace engine {
namespace {
// Frame times are sums of float intervals; a timer due within this margin fires.
constexpr double kDueMargin = 1e-6;
}  // namespace


Scheduler::Timer* Scheduler::find(const Node* target, std::string_view name) const {
  for (const auto& timer : timers_)
    if (!timer->cancelled && timer->target == target && timer->name == name) return timer.get();
  return nullptr;
}

void Scheduler::arm(Node* target, std::string_view name, TimerCallback callback, float interval,
                    bool repeating) {
  // The pending timer keeps its elapsed time, its place and its repeating flag. Until it has fired
  // once, nextDue() still returns the old firstDelay, so the new interval counts from the second
  // firing on.
  if (Timer* pending = find(target, name)) {
    pending->interval = interval;
    pending->callback = std::move(callback);
    return;
  }
  timers_.push_back(std::make_unique<Timer>(Timer{target, std::string(name), std::move(callback), interval,
                                                  interval, repeating, false, false, 0, currentFrame_}));
}

void Scheduler::schedule(Node* target, std::string_view name, TimerCallback callback, float interval) {
  arm(target, name, std::move(callback), interval, true);
}

void Scheduler::scheduleOnce(Node* target, std::string_view name, TimerCallback callback, float delay) {
  arm(target, name, std::move(callback), delay, false);
}

void Scheduler::unschedule(Node* target, std::string_view name) {
  if (Timer* timer = find(target, name)) {
    timer->cancelled = true;
    needsCompact_ = true;
  }
  if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
  for (auto& timer : timers_)
    if (timer->target == target) {
      timer->cancelled = true;
      needsCompact_ = true;
    }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view name) const {
  return find(target, name) != nullptr;
}

void Scheduler::update(double dt, std::uint64_t frame) {
  currentFrame_ = frame;
  updating_ = true;
  // Timers armed while this pass runs are appended and wait for the next frame.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The pointer survives callbacks that arm timers: growing the vector moves the unique_ptrs,
    // not the Timer objects, and compact() waits while updating_ is set.
    Timer* timer = timers_[i].get();
    if (timer->cancelled || timer->armedFrame >= frame || !timer->target->isRunning()) continue;
    timer->elapsed += dt;
    // A callback may drop the last other reference to its node; this one holds the node until the
    // timer's firings are done.
    RefPtr<Node> keepAlive(timer->target);
    while (!timer->cancelled && timer->elapsed + kDueMargin >= timer->nextDue()) {
      // Subtract before firedOnce changes, because nextDue() then switches from the first delay to
      // the interval. With an interval of 0.5 and dt 1.2 the timer fires twice and keeps 0.2.
      timer->elapsed -= timer->nextDue();
      float firedInterval = static_cast<float>(timer->nextDue());
      timer->firedOnce = true;
      if (!timer->repeating) {
        // Marked before the callback runs, so that the callback can arm the same name again as a
        // new timer.
        timer->cancelled = true;
        needsCompact_ = true;
      }
      // Every-frame timers fire once a frame, whatever dt was.
      if (timer->nextDue() <= 0) timer->elapsed = 0;
      // Call a copy, since re-arming the same name from inside the callback replaces
      // timer->callback.
      TimerCallback callback = timer->callback;
      callback(firedInterval > 0 ? firedInterval : static_cast<float>(dt));
      // A zero interval is due again at once, so without this the loop would not end.
      if (timer->nextDue() <= 0) break;
    }
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  eraseThenDestroy(timers_, [](const std::unique_ptr<Timer>& timer) { return timer->cancelled; });
}

std::vector<TimerInfo> Scheduler::pending(const Node* target) const {
  std::vector<TimerInfo> result;
  for (const auto& timer : timers_) {
    if (timer->cancelled || (target && timer->target != target)) continue;
    result.push_back({timer->target, timer->name, timer->interval,
                      std::max(0.0, timer->nextDue() - timer->elapsed), timer->repeating});
  }
  return result;
}

void Scheduler::clear() {
  for (auto& timer : timers_) timer->cancelled = true;
  needsCompact_ = true;
  if (!updating_) compact();
}

}  // namespace engine
