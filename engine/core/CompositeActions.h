#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// Steps one after another. A finished step is stopped before the next starts,
// and several steps without duration can run in the same frame.
class Sequence : public ActionInterval {
 public:
  template <class... Actions>
  static Sequence* create(Actions*... actions) {
    return engine::create<Sequence>(std::vector<FiniteTimeAction*>{actions...});
  }
  static Sequence* createWithList(std::vector<FiniteTimeAction*> actions) {
    return engine::create<Sequence>(std::move(actions));
  }
  bool init(std::vector<FiniteTimeAction*> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> steps_;
  std::vector<float> ends_;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
  bool active_ = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  template <class... Actions>
  static Spawn* create(Actions*... actions) {
    return engine::create<Spawn>(std::vector<FiniteTimeAction*>{actions...});
  }
  static Spawn* createWithList(std::vector<FiniteTimeAction*> actions) {
    return engine::create<Spawn>(std::move(actions));
  }
  bool init(std::vector<FiniteTimeAction*> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> parts_;
  std::vector<bool> finished_;
  bool active_ = false;
};

// Runs an action a number of times, stopping it between runs.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times) { return engine::create<Repeat>(action, times); }
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* clone() const override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
  bool active_ = false;
};

// Restarts its action each time it ends, without stopping it; never done.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action) { return engine::create<RepeatForever>(action); }
  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float) override {}
  void stop() override;
  bool isDone() const override { return false; }
  Action* clone() const override;

 private:
  RefPtr<ActionInterval> inner_;
};

// Runs an action faster or slower.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed) { return engine::create<Speed>(action, speed); }
  bool init(ActionInterval* action, float speed);
  void startWithTarget(Node* target) override;
  void step(float dt) override { inner_->step(dt * speed_); }
  void update(float t) override { inner_->update(t); }
  void stop() override { inner_->stop(); }
  bool isDone() const override { return inner_->isDone(); }
  Action* clone() const override;
  void setSpeed(float speed) { speed_ = speed; }
  float getSpeed() const { return speed_; }

 private:
  RefPtr<ActionInterval> inner_;
  float speed_ = 1;
};

}  // namespace engine
