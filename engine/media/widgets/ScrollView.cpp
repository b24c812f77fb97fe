/*
 * Scrolls by moving one container node under a clipping node; the container's position is the
 * scroll offset itself, with no second copy to keep in step. Drags, flings and offset changes all
 * go through moveContainer, which reports a change through onScrolled. A touch runs beginTouch,
 * moveTouch, then endTouch or cancelTouch, and the moves sampled on the way give the speed of the
 * fling that endTouch may start. Flings and animated changes share one timer, and motion_ tells
 * stepMotion which of them is running.
 */
#include "engine/media/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LayerColor.h"
#include "engine/media/widgets/TouchArea.h"

namespace engine {
namespace {

constexpr const char* kMotionTimer = "ScrollView::stepMotion";
constexpr float kAnimatedOffsetSeconds = 0.15f;
// Only the drag of the last tenth of a second before the release sets the fling.
constexpr double kFlingWindow = 0.1;
// A fling loses speed as exp(-kFriction t): about 5 % a frame at 60 frames a second.
constexpr float kFriction = 3.0f;
// Points per second under which a fling does not start, or stops.
constexpr float kStopSpeed = 10.0f;

double now() { return Director::instance().getTotalTime(); }

}  // namespace

bool ScrollView::init(Size viewSize) {
  // The stencil is an opaque rectangle of the view's size at the view's origin.
  LayerColor* stencil = LayerColor::create(Color4B{255, 255, 255, 255}, viewSize.width, viewSize.height);
  clip_ = ClippingNode::create(stencil);
  container_ = Node::create();
  if (!stencil || !clip_ || !container_) return false;
  // container_ is already set here, so addChild would send the clip into the container. The flag
  // makes any call that comes back through the override go to Node instead.
  addingContainer_ = true;
  Node::addChild(clip_, 0, -1);
  addingContainer_ = false;
  clip_->addChild(container_);
  // Must follow the creation of clip_, because setContentSize resizes the stencil only once the
  // clip exists.
  setViewSize(viewSize);

  TouchHandlers handlers;
  handlers.began = [this](Touch& touch) {
    if (!touchEnabled_ || !isTouchOn(*this, touch.getLocation())) return false;
    beginTouch(touch);
    return true;
  };
  handlers.moved = [this](Touch& touch) { moveTouch(touch); };
  handlers.ended = [this](Touch& touch) {
    // Read before endTouch, which clears both flags through cancelTouch.
    bool tapped = touching_ && !dragging_;
    endTouch(touch);
    if (tapped) onTapped(touch.getLocation());
  };
  handlers.cancelled = [this](Touch&) { cancelTouch(); };
  addTouchListener(std::move(handlers), true);
  return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (addingContainer_ || !container_)
    Node::addChild(child, localZOrder, tag);
  else
    container_->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (child && container_ && child->getParent() == container_)
    container_->removeChild(child, cleanup);
  else
    Node::removeChild(child, cleanup);
}

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  if (clip_ && clip_->getStencil()) clip_->getStencil()->setContentSize(size);
}

void ScrollView::setContainerSize(Size size) { container_->setContentSize(size); }

Size ScrollView::getContainerSize() const { return container_->getContentSize(); }

// ---- content offset

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

// A view 100 high over a container 300 high gives y = -200; over one 60 high it gives y = 40. Both
// put the container's top at the view's top.
Vec2 ScrollView::minContainerOffset() const {
  Size view = getViewSize();
  Size content = getContainerSize();
  return {view.width - content.width, view.height - content.height};
}

Vec2 ScrollView::maxContainerOffset() const {
  // A container smaller than the view stays at the view's top (and left).
  Vec2 low = minContainerOffset();
  // For heights 100 and 300 the range of y is -200 to 0. For 100 and 60 both ends are 40, so the
  // container has a single resting place.
  return {std::max(0.0f, low.x), std::max(0.0f, low.y)};
}

// Widens the range just enough to take in `from`. With ends -200 and 0 and a start of 30, a wanted
// 50 gives 30, while a wanted 10 stays 10.
Vec2 ScrollView::clampOffset(Vec2 wanted, Vec2 from) const {
  Vec2 low = minContainerOffset();
  Vec2 high = maxContainerOffset();
  return {std::clamp(wanted.x, std::min(low.x, from.x), std::max(high.x, from.x)),
          std::clamp(wanted.y, std::min(low.y, from.y), std::max(high.y, from.y))};
}

Vec2 ScrollView::alongDirection(Vec2 v) const {
  switch (direction_) {
    case Direction::Vertical:
      return {0, v.y};
    case Direction::Horizontal:
      return {v.x, 0};
    case Direction::Both:
      break;
  }
  return v;
}

void ScrollView::moveContainer(Vec2 offset) {
  // An unchanged offset is not reported, so a drag held against an end does not call onScrolled
  // again and again.
  if (offset == getContentOffset()) return;
  container_->setPosition(offset);
  onScrolled();
}

void ScrollView::onScrolled() {
  if (delegate_) delegate_->scrollViewScrolled(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated)
    setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
  else
    setContentOffsetInDuration(offset, 0);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  // A new offset replaces a running fling or animation, even when it is set at once.
  stopMotion();
  if (seconds <= 0) {
    moveContainer(offset);
    return;
  }
  animationFrom_ = getContentOffset();
  animationTo_ = offset;
  animationDuration_ = seconds;
  animationElapsed_ = 0;
  startMotion(Motion::Animating);
}

// ---- motion

void ScrollView::startMotion(Motion motion) {
  motion_ = motion;
  schedule(kMotionTimer, [this](float dt) { stepMotion(dt); }, 0);
}

void ScrollView::stopMotion() {
  if (motion_ == Motion::None) return;
  motion_ = Motion::None;
  velocity_ = {};
  unschedule(kMotionTimer);
}

void ScrollView::stepMotion(float dt) {
  RefPtr<Node> keepAlive(this);  // the delegate may remove the view
  if (motion_ == Motion::Animating) {
    animationElapsed_ += dt;
    bool done = animationElapsed_ >= animationDuration_;
    float t = done ? 1.0f : animationElapsed_ / animationDuration_;
    // Stops before the move is reported, so a motion that the delegate starts from inside the
    // callback is not cancelled here afterwards.
    if (done) stopMotion();
    moveContainer(done ? animationTo_ : animationFrom_ + (animationTo_ - animationFrom_) * t);
    return;
  }
  if (motion_ != Motion::Decelerating) return;
  Vec2 from = getContentOffset();
  Vec2 to = clampOffset(from + velocity_ * dt, from);
  // An end stops the fling along that axis.
  if (to.x != from.x + velocity_.x * dt) velocity_.x = 0;
  if (to.y != from.y + velocity_.y * dt) velocity_.y = 0;
  // Using dt in the exponent makes the loss depend on time, not on the number of frames: 600
  // points per second falls to the stop speed of 10 after about 1.4 seconds.
  velocity_ = velocity_ * std::exp(-kFriction * dt);
  if (velocity_.length() < kStopSpeed) stopMotion();
  moveContainer(to);
}

// Divides the recent travel by its time. At 60 frames a second, three moves of 10 points made 2, 1
// and 0 frames before the release span 3 frames, or 0.05 s, which gives 600 points per second. A
// finger that rested longer than the window leaves no samples and gives zero.
Vec2 ScrollView::releaseVelocity() const {
  double end = now();
  Vec2 distance;
  double first = end;
  for (const DragSample& sample : samples_) {
    if (sample.time < end - kFlingWindow) continue;
    distance += sample.delta;
    first = std::min(first, sample.time);
  }
  // Moves delivered in one frame count as one frame's travel.
  double span = end - first + Director::instance().getAnimationInterval();
  return distance * static_cast<float>(1.0 / span);
}

// ---- touch

void ScrollView::beginTouch(Touch& touch, Node* source) {
  stopMotion();
  touching_ = true;
  touchSource_ = source;
  dragging_ = false;
  touchStart_ = touch.getLocation();
  samples_.clear();
}

bool ScrollView::moveTouch(Touch& touch) {
  if (!touching_) return false;
  if (!dragging_) {
    // Measured from where the touch began and only along the scroll direction: in a vertical view,
    // 20 points sideways and 5 up count as 5. Exactly 8 is not yet a drag.
    if (alongDirection(touch.getLocation() - touchStart_).length() <= dragThreshold()) return false;
    dragging_ = true;
  }
  // Only the latest step is applied, so the travel spent on reaching the threshold is not made up
  // by a jump.
  Vec2 delta = alongDirection(touch.getDelta());
  // Screen points: the container follows the finger in a view that is not scaled.
  Vec2 from = getContentOffset();
  moveContainer(clampOffset(from + delta, from));
  // Stores the finger's step, not the clamped move of the container. A fling released against an
  // end loses that speed in its first step.
  samples_.push_back({now(), delta});
  if (samples_.size() > 64) samples_.erase(samples_.begin());
  return true;
}

void ScrollView::endTouch(Touch&) {
  if (!touching_) return;
  bool flung = dragging_;
  // Has to come before cancelTouch, which empties the samples.
  if (flung) velocity_ = releaseVelocity();
  cancelTouch();
  if (flung && velocity_.length() >= kStopSpeed) startMotion(Motion::Decelerating);
}

void ScrollView::cancelTouch() {
  bool wasTouching = touching_;
  touching_ = false;
  dragging_ = false;
  touchSource_ = nullptr;
  samples_.clear();
  // Runs last, when touchSource() already gives null, so an override can let go of whatever it
  // kept for the touch. A second cancel does not call it again.
  if (wasTouching) onTouchFinished();
}

void ScrollView::onExit() {
  // Leaving the screen drops the touch quietly: nothing is laid out any more.
  touching_ = false;
  dragging_ = false;
  touchSource_ = nullptr;
  samples_.clear();
  stopMotion();
  Node::onExit();
}

}  // namespace engine
