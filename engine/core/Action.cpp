#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/EraseThenDestroy.h"
#include "engine/core/HeldSnapshot.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
// Frame times are sums of float intervals; an action this close to its end has ended.
constexpr float kEndMargin = 1e-6f;
}  // namespace

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() {}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::initWithDuration(float duration) {
  setDuration(duration);
  return true;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float duration = getDuration();
  float t = (duration <= 0 || elapsed_ + kEndMargin >= duration) ? 1.0f : elapsed_ / duration;
  update(std::clamp(t, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const { return elapsed_ + kEndMargin >= getDuration(); }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  // A live earlier run of this action ends here.
  if (action->run_ != 0 && !action->cancelled_) endRun(*action);
  action->cancelled_ = false;
  action->startedFrame_ = currentFrame_;
  action->run_ = ++lastRun_;
  action->runTarget_ = target;
  target->runningActions_.push_back(action);
  entries_.push_back({target, RefPtr<Action>(action), action->run_});
  action->startWithTarget(target);
  compactIfMostlyDead();
}

// Stopping an action runs its stop(), which may start or stop others: callers
// walk a copy, and hold the action while it stops.
void ActionManager::cancel(RefPtr<Action> action) {
  if (action->cancelled_) return;
  action->cancelled_ = true;
  endRun(*action);
  action->stop();
}

void ActionManager::endRun(Action& action) {
  ++deadEntries_;
  // The node is alive: its destructor ends the runs it still has.
  InlineList<Action*, 1>& running = action.runTarget_->runningActions_;
  running.eraseFirst(&action);
  // A node that ran several actions at once keeps no storage for them once idle.
  if (running.empty()) running.clear();
}

void ActionManager::removeAction(Action* action) {
  if (action && action->run_ != 0) cancel(action);
  compactIfMostlyDead();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  HeldSnapshot<Action> live(target->runningActions_);
  for (Action* action : live) cancel(action);
  compactIfMostlyDead();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* action = getActionByTag(tag, target)) cancel(action);
  compactIfMostlyDead();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (Action* action : target->runningActions_)
    if (action->getTag() == tag) return action;
  return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* target) const { return target->runningActions_.size(); }

std::vector<int> ActionManager::runningActionTags(const Node* target) const {
  std::vector<int> tags;
  for (const Action* action : target->runningActions_) tags.push_back(action->getTag());
  return tags;
}

void ActionManager::update(float dt, std::uint64_t frame) {
  currentFrame_ = frame;
  updating_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].live()) continue;
    // Copies: a callback may start actions (growing the list) or stop this one.
    RefPtr<Action> action = entries_[i].action;
    Node* target = entries_[i].target;
    const std::uint64_t run = entries_[i].run;
    if (action->startedFrame_ >= frame || !target->isRunning()) continue;
    RefPtr<Node> keepAlive(target);
    action->step(dt);
    if (!action->cancelled_ && action->run_ == run && action->isDone()) {
      action->cancelled_ = true;
      endRun(*action);
      action->stop();
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compactIfMostlyDead() {
  if (!updating_ && deadEntries_ * 2 >= entries_.size()) compact();
}

void ActionManager::compact() {
  if (deadEntries_ == 0) return;
  deadEntries_ = 0;
  // Letting go of an action may run code that starts or stops others.
  eraseThenDestroy(entries_, [](const Entry& entry) { return !entry.live(); });
}

void ActionManager::clear() {
  // Repeated: stopping an action may start another.
  while (!entries_.empty()) {
    std::vector<RefPtr<Action>> live;
    for (const Entry& entry : entries_)
      if (entry.live()) live.push_back(entry.action);
    if (live.empty()) break;
    for (RefPtr<Action>& action : live) cancel(action);
  }
  if (!updating_) compact();
}

}  // namespace engine
