#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A timed change of a node. The manager steps it once a frame; an action of
// duration D receives update(t) with t the elapsed fraction in [0, 1] and ends
// with exactly update(1), then stop().
class Action : public Ref {
 public:
  static constexpr int kNoTag = -1;

  // Called when the action begins on a node (and again each time a repeat restarts it).
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; an action may undo what it did here.
  virtual void stop();
  // Advances by dt seconds of its own time.
  virtual void step(float dt) = 0;
  // Applies the state at fraction t of the duration.
  virtual void update(float t) = 0;
  virtual bool isDone() const = 0;
  // A fresh, unstarted copy.
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Set by the manager when the action was stopped from outside.
  bool isCancelled() const { return cancelled_; }

 protected:
  Node* target_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = kNoTag;
  bool cancelled_ = false;
  std::uint64_t startedFrame_ = 0;
  std::uint64_t run_ = 0;  // which run of the action is current (it may be run again)
  Node* runTarget_ = nullptr;  // the node of the current run
};

// An action with a duration.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

 private:
  float duration_ = 0;
};

// Time-driven base of every action that takes time; game code derives from it
// for its own actions (start, update(t), stop and a duration).
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return elapsed_; }

 protected:
  // Subclasses call this from their own init.
  bool initWithDuration(float duration);

 private:
  float elapsed_ = 0;
};

// Happens at once, on the action's first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

// Runs every node's actions. An action started during a frame takes its first
// step in the next one, so a delay of 0 or a call-function never runs inside
// the call that started it. Actions of a node outside the running scene wait.
class ActionManager {
 public:
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t runningActionCount(const Node* target) const;
  // Tags of the node's running actions, in the order they started.
  std::vector<int> runningActionTags(const Node* target) const;

  void update(float dt, std::uint64_t frame);
  void clear();
  void setCurrentFrame(std::uint64_t frame) { currentFrame_ = frame; }
  std::size_t totalActions() const { return entries_.size(); }

 private:
  // One run of an action, in stepping order. A kept action that is stopped
  // and run again during the action pass leaves its old entry behind until the
  // list is tidied; that entry belongs to an earlier run and is dead.
  struct Entry {
    Node* target;  // read only while the entry is live: a dead entry's node may be gone
    RefPtr<Action> action;
    std::uint64_t run;
    bool live() const { return !action->cancelled_ && action->run_ == run; }
  };
  void cancel(RefPtr<Action> action);
  // The current run of a live action is over: the action leaves its node's
  // list at once, its entry here at the next tidying.
  void endRun(Action& action);
  // Outside the action pass the list is tidied once half of it is dead, so
  // stopping the actions of thousands of nodes costs in proportion to them;
  // the pass itself tidies at its end.
  void compactIfMostlyDead();
  void compact();

  std::vector<Entry> entries_;  // every run in the order it started
  std::uint64_t currentFrame_ = 0;
  std::uint64_t lastRun_ = 0;
  std::size_t deadEntries_ = 0;
  bool updating_ = false;
};

}  // namespace engine
