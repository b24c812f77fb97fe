#pragma once

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// Keeps the followed node at the centre of the screen by moving the node that
// runs this action (usually the followed node's parent), without showing
// anything outside the boundary rectangle. Ends when the followed node leaves.
class Follow : public Action {
 public:
  static Follow* create(Node* followed, Rect boundary) { return engine::create<Follow>(followed, boundary); }
  bool init(Node* followed, Rect boundary);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float) override {}
  bool isDone() const override { return !followed_ || !followed_->isRunning(); }
  Action* clone() const override { return create(followed_.get(), boundary_); }

 private:
  RefPtr<Node> followed_;
  Rect boundary_;
  float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

}  // namespace engine
