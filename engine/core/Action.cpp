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
  // An entry of an earlier run of this action may still be listed.
  if (action->run_ != 0) needsCompact_ = true;
  action->cancelled_ = false;
  action->startedFrame_ = currentFrame_;
  action->run_ = ++lastRun_;
  entries_.push_back({target, RefPtr<Action>(action), action->run_});
  byTarget_[target].push_back({action, action->run_});
  action->startWithTarget(target);
  if (!updating_) compact();
}

const std::vector<ActionManager::Run>* ActionManager::runsOf(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : &it->second;
}

// Stopping an action runs its stop(), which may start or stop others: callers
// walk the list by index or over a copy, and hold the action while it stops.
void ActionManager::cancel(RefPtr<Action> action) {
  if (action->cancelled_) return;
  action->cancelled_ = true;
  needsCompact_ = true;
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  for (const Entry& entry : entries_)
    if (entry.action.get() == action && entry.live()) {
      cancel(entry.action);  // a copy: the list may change while it stops
      break;
    }
  if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (const std::vector<Run>* runs = runsOf(target)) {
    std::vector<RefPtr<Action>> live;
    for (const Run& run : *runs)
      if (run.live()) live.emplace_back(run.action);
    for (RefPtr<Action>& action : live) cancel(action);
  }
  if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* action = getActionByTag(tag, target)) cancel(action);
  if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (const std::vector<Run>* runs = runsOf(target))
    for (const Run& run : *runs)
      if (run.live() && run.action->getTag() == tag) return run.action;
  return nullptr;
}

std::size_t ActionManager::runningActionCount(const Node* target) const {
  const std::vector<Run>* runs = runsOf(target);
  return runs ? std::count_if(runs->begin(), runs->end(), [](const Run& run) { return run.live(); }) : 0;
}

std::vector<int> ActionManager::runningActionTags(const Node* target) const {
  std::vector<int> tags;
  if (const std::vector<Run>* runs = runsOf(target))
    for (const Run& run : *runs)
      if (run.live()) tags.push_back(run.action->getTag());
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
    if (Run{action.get(), run}.live() && action->isDone()) {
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
  for (const Entry& entry : entries_) {
    if (entry.live()) continue;
    // The target may be gone: it is only a key here.
    auto runs = byTarget_.find(entry.target);
    if (runs == byTarget_.end()) continue;
    std::erase_if(runs->second, [](const Run& run) { return !run.live(); });
    if (runs->second.empty()) byTarget_.erase(runs);
  }
  // Last, as letting go of an action may run code that starts or stops others.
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
