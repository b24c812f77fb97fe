#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// A pending timer as dumps and tests see it.
struct TimerInfo {
  Node* target;
  std::string name;
  float interval;
  double untilNext;  // seconds until it fires next
  bool repeating;
};

// Timers of every node, fired in the order they were first armed.
//
// A repeating timer fires one interval after it is armed and keeps the
// remainder, so it holds its nominal rate and catches up after a long frame. A
// one-shot fires once its delay has passed. Re-arming a name that is pending on
// the same node keeps that timer and changes only its interval. Anything armed
// during a frame starts counting in the next one, so a timer never fires in the
// call that arms it. Timers of a node that is not in the running scene wait.
class Scheduler {
 public:
  void schedule(Node* target, std::string_view name, TimerCallback callback, float interval);
  void scheduleOnce(Node* target, std::string_view name, TimerCallback callback, float delay);
  void unschedule(Node* target, std::string_view name);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, std::string_view name) const;

  // Fires what is due after dt more seconds.
  void update(double dt, std::uint64_t frame);

  std::vector<TimerInfo> pending(const Node* target = nullptr) const;
  void clear();

  void setCurrentFrame(std::uint64_t frame) { currentFrame_ = frame; }

 private:
  struct Timer {
    Node* target;
    std::string name;
    TimerCallback callback;
    float interval;
    float firstDelay;
    bool repeating;
    bool firedOnce;
    bool cancelled;
    double elapsed;
    std::uint64_t armedFrame;

    double nextDue() const { return firedOnce ? interval : firstDelay; }
  };
  Timer* find(const Node* target, std::string_view name) const;
  void arm(Node* target, std::string_view name, TimerCallback callback, float interval, bool repeating);
  void compact();

  std::vector<std::unique_ptr<Timer>> timers_;
  std::uint64_t currentFrame_ = 0;
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
