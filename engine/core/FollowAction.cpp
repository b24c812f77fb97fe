#include "engine/core/FollowAction.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine {

bool Follow::init(Node* followed, Rect boundary) {
  if (!followed) return false;
  followed_ = followed;
  boundary_ = boundary;
  return true;
}

void Follow::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  Size screen = Director::instance().getVisibleSize();
  // The target's position ranges over these bounds; a boundary smaller than the
  // screen pins that axis at its centre.
  left_ = screen.width - boundary_.maxX();
  right_ = -boundary_.minX();
  bottom_ = screen.height - boundary_.maxY();
  top_ = -boundary_.minY();
  if (right_ < left_) left_ = right_ = (left_ + right_) / 2;
  if (top_ < bottom_) bottom_ = top_ = (top_ + bottom_) / 2;
}

void Follow::step(float) {
  Size screen = Director::instance().getVisibleSize();
  Vec2 centred = Vec2(screen.width / 2, screen.height / 2) - followed_->getPosition();
  target_->setPosition(std::clamp(centred.x, left_, right_), std::clamp(centred.y, bottom_, top_));
}

}  // namespace engine
