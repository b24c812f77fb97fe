#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/EraseThenDestroy.h"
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
  action->cancelled_ = false;
  action->startedFrame_ = currentFrame_;
  entries_.push_back({target, RefPtr<Action>(action)});
  action->startWithTarget(target);
}

// Stopping an action runs its stop(), which may start or stop others: callers
// walk the list by index and hold the action while it stops.
void ActionManager::cancel(RefPtr<Action> action) {
  if (action->cancelled_) return;
  action->cancelled_ = true;
  needsCompact_ = true;
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].action.get() == action) cancel(entries_[i].action);
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].target == target) cancel(entries_[i].action);
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.target == target && !entry.action->cancelled_ && entry.action->getTag() == tag) {
      cancel(entry.action);
      break;
    }
  }
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto& entry : entries_)
    if (entry.target == target && !entry.action->cancelled_ && entry.action->getTag() == tag)
      return entry.action.get();
  return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
    return entry.target == target && !entry.action->cancelled_;
  });
}

std::vector<int> ActionManager::runningActionTags(const Node* target) const {
  std::vector<int> tags;
  for (const auto& entry : entries_)
    if (entry.target == target && !entry.action->cancelled_) tags.push_back(entry.action->getTag());
  return tags;
}

void ActionManager::update(float dt, std::uint64_t frame) {
  currentFrame_ = frame;
  updating_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copies: a callback may start actions (growing the list) or stop this one.
    RefPtr<Action> action = entries_[i].action;
    Node* target = entries_[i].target;
    if (action->cancelled_ || action->startedFrame_ >= frame || !target->isRunning()) continue;
    RefPtr<Node> keepAlive(target);
    action->step(dt);
    if (!action->cancelled_ && action->isDone()) {
      action->cancelled_ = true;
      needsCompact_ = true;
      action->stop();
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Letting go of an action may run code that starts or stops others.
  eraseThenDestroy(entries_, [](const Entry& entry) { return entry.action->cancelled_; });
}

void ActionManager::clear() {
  for (std::size_t i = 0; i < entries_.size(); ++i) cancel(entries_[i].action);
  if (!updating_) compact();
}

}  // namespace engine
