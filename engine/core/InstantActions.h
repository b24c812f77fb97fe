/*
 * Actions that change the visibility of target_, detach it or call a stored function when update
 * runs, whatever progress value they are given. Settings are kept by init and handed to create
 * again by clone, so a copy is set up in the same way as its source.
 */
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create() { return engine::create<Show>(); }
  bool init() { return true; }
  void update(float) override { target_->setVisible(true); }
  Action* clone() const override { return create(); }
};

class Hide : public ActionInstant {
 public:
  static Hide* create() { return engine::create<Hide>(); }
  bool init() { return true; }
  void update(float) override { target_->setVisible(false); }
  Action* clone() const override { return create(); }
};

// Removes the node from its parent, by default stopping its actions and timers.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true) { return engine::create<RemoveSelf>(cleanup); }
  bool init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
  }
  // Nothing of this action is used after the call, since the removal may release the node and the
  // action with it.
  void update(float) override { target_->removeFromParentAndCleanup(cleanup_); }
  Action* clone() const override { return create(cleanup_); }

 private:
  bool cleanup_ = true;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function) { return engine::create<CallFunc>(std::move(function)); }
  bool init(std::function<void()> function) {
    function_ = std::move(function);
    // An empty function is refused here, because calling one in update would throw.
    return static_cast<bool>(function_);
  }
  void update(float) override {
    // The call may stop this action and release its copy of the function.
    auto function = function_;
    function();
  }
  // The copy gets its own closure: values captured by copy are duplicated, while captured pointers
  // still lead to the same objects.
  Action* clone() const override { return create(function_); }

 private:
  std::function<void()> function_;
};

// Calls with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function) {
    return engine::create<CallFuncN>(std::move(function));
  }
  bool init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return static_cast<bool>(function_);
  }
  void update(float) override {
    // The local copy keeps the closure alive if the callback stops this action.
    auto function = function_;
    function(target_);
  }
  Action* clone() const override { return create(function_); }

 private:
  std::function<void(Node*)> function_;
};

}  // namespace engine
