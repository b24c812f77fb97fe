/*
 * Runs actions in order, side by side, repeatedly or at another speed by driving child actions.
 * Sequence, Spawn and Repeat turn their own fraction back into seconds and hand each child its
 * local fraction through update(), so a child's own step() is not used there. RepeatForever and
 * Speed pass frame time to the child's step() instead. Since a child's callback may stop the
 * parent in mid-call, the first three check active_ after calls into a child.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Tolerance in seconds, so that float rounding does not leave a child unfinished for one more
// frame.
constexpr float kEndMargin = 1e-6f;

template <class T>
std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<T>>& actions) {
  // Children are cloned, not shared, because a running action keeps its own target and progress.
  std::vector<FiniteTimeAction*> result;
  for (const auto& action : actions) result.push_back(static_cast<FiniteTimeAction*>(action->clone()));
  return result;
}

}  // namespace

// ---- Sequence

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
  float total = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) return false;
    steps_.emplace_back(action);
    total += action->getDuration();
    // Running totals: durations 1, 0 and 2 give ends 1, 1 and 3. Step i begins where step i - 1
    // ends.
    ends_.push_back(total);
  }
  return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  active_ = true;
}

void Sequence::update(float t) {
  // Infinity at the end lets all remaining steps finish, whatever rounding did to the totals.
  const float now = t >= 1 ? std::numeric_limits<float>::infinity() : t * getDuration();
  // Any step may stop this sequence (a call-function removing the node): check after each.
  while (active_ && current_ < steps_.size()) {
    FiniteTimeAction* step = steps_[current_].get();
    if (!currentStarted_) {
      currentStarted_ = true;
      step->startWithTarget(target_);
      if (!active_) return;
    }
    float begin = current_ == 0 ? 0 : ends_[current_ - 1];
    float end = ends_[current_];
    // With steps of 1 and 2 seconds, t = 0.5 is 1.5 s: the first step finishes and the second gets
    // (1.5 - 1) / 2 = 0.25. A step without duration ends where it begins, so it skips this branch
    // and its division.
    if (now + kEndMargin < end) {
      // Within the margin of the previous step's end, the time is that end.
      step->update(std::max(0.0f, (now - begin) / (end - begin)));
      return;
    }
    step->update(1);
    if (!active_) return;
    step->stop();
    ++current_;
    currentStarted_ = false;
  }
}

void Sequence::stop() {
  if (active_) {
    // Cleared before the child's stop(), so a nested call does not stop the step twice and a
    // running update() sees it.
    active_ = false;
    if (currentStarted_ && current_ < steps_.size()) steps_[current_]->stop();
  }
  ActionInterval::stop();
}

Action* Sequence::clone() const { return createWithList(clones(steps_)); }

// ---- Spawn

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) return false;
    parts_.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  active_ = true;
  finished_.assign(parts_.size(), false);
  for (auto& part : parts_) {
    part->startWithTarget(target);
    if (!active_) return;
  }
}

void Spawn::update(float t) {
  const float now = t * getDuration();
  for (std::size_t i = 0; i < parts_.size() && active_; ++i) {
    if (finished_[i]) continue;
    float length = parts_[i]->getDuration();
    // In a 3 second spawn at t = 0.5, a part of 1 second gets 1 and ends, while one of 3 seconds
    // gets 0.5. Testing the length first keeps zero out of the division.
    float local = (t >= 1 || length <= 0 || now + kEndMargin >= length) ? 1.0f : now / length;
    parts_[i]->update(local);
    if (!active_) return;
    if (local >= 1) {
      // Marked before stop(), so a nested Spawn::stop() does not stop this part again.
      finished_[i] = true;
      parts_[i]->stop();
    }
  }
}

void Spawn::stop() {
  if (active_) {
    active_ = false;
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (!finished_[i]) parts_[i]->stop();
  }
  ActionInterval::stop();
}

Action* Spawn::clone() const { return createWithList(clones(parts_)); }

// ---- Repeat

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action || times == 0) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  active_ = true;
  inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  const float length = inner_->getDuration();
  const float now = t >= 1 ? std::numeric_limits<float>::infinity() : t * getDuration();
  while (active_ && completed_ < times_) {
    float begin = length * static_cast<float>(completed_);
    // Three runs of 2 seconds at t = 0.5 stand at 3 s: the first run ends and the second gets (3 -
    // 2) / 2 = 0.5. Without a length, all remaining runs happen in this one call.
    if (length > 0 && now + kEndMargin < begin + length) {
      inner_->update(std::max(0.0f, (now - begin) / length));
      return;
    }
    inner_->update(1);
    if (!active_) return;
    inner_->stop();
    // After the last run the count equals times_, which tells stop() that the inner action is
    // stopped already.
    if (++completed_ < times_) {
      inner_->startWithTarget(target_);
    }
  }
}

void Repeat::stop() {
  if (active_) {
    active_ = false;
    if (completed_ < times_) inner_->stop();
  }
  ActionInterval::stop();
}

Action* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

// ---- RepeatForever

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A cancelled action must not be started again by its own last step.
  if (isCancelled() || !inner_->isDone()) return;
  const float length = inner_->getDuration();
  // Time beyond the end goes into the next run, so the loop does not drift: a length of 1 with
  // 1.25 elapsed carries 0.25.
  float carry = inner_->getElapsed() - length;
  // After a long frame whole missed runs are dropped: a carry of 2.5 over a length of 1 becomes
  // 0.5.
  if (length > 0 && carry > length) carry = std::fmod(carry, length);
  inner_->startWithTarget(target_);
  // An action without duration runs once a frame.
  if (length > 0 && carry > 0) inner_->step(carry);
}

void RepeatForever::stop() { inner_->stop(); }

Action* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

// ---- Speed

bool Speed::init(ActionInterval* action, float speed) {
  if (!action) return false;
  inner_ = action;
  speed_ = speed;
  return true;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

Action* Speed::clone() const { return create(static_cast<ActionInterval*>(inner_->clone()), speed_); }

}  // namespace engine
