/*
 * Carries a touch through a widget from its beginning to its end or cancellation, sharing it with
 * the nearest scroll view when that view can take it. While the widget holds the touch, tracking_
 * lets its steps reach the handler. Once the view claims the drag, takenAway_ sends later moves to
 * the view alone.
 */
#include "engine/media/widgets/Widget.h"

#include "engine/media/widgets/TouchArea.h"

namespace engine {

bool Widget::init() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  listener_ = addTouchListener(touchStepsOf(this), true);
  return true;
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  // tracking_ stays set, so a touch in progress still finishes, but as Cancelled, since a disabled
  // widget fails takesTouchAt.
  if (!enabled) highlighted_ = false;
}

void Widget::setSwallowTouches(bool swallow) { listener_->swallowTouches = swallow; }

bool Widget::isSwallowingTouches() const { return listener_->swallowTouches; }

bool Widget::takesTouchAt(Vec2 worldPoint) const {
  return touchEnabled_ && enabled_ && isTouchOn(*this, worldPoint);
}

void Widget::notify(TouchPhase type) {
  if (!handler_) return;
  // The handler may remove the widget or replace the scene.
  RefPtr<Node> keepAlive(this);
  // Runs a copy, because a handler that installs another one would otherwise destroy the function
  // being executed.
  TouchEventHandler handler = handler_;
  handler(this, type);
}

RefPtr<ScrollView> Widget::forgetTouch() {
  tracking_ = false;
  takenAway_ = false;
  highlighted_ = false;
  return std::exchange(scroller_, nullptr);
}

bool Widget::touchBegan(Touch& touch) {
  forgetTouch();
  if (!takesTouchAt(touch.getLocation())) return false;
  tracking_ = true;
  highlighted_ = true;
  ScrollView* view = enclosingScrollView(*this);
  if (view && view->isTouchEnabled() && view->isRunning()) {
    scroller_ = view;
    view->beginTouch(touch, this);
  }
  notify(TouchPhase::Began);
  return true;
}

void Widget::touchMoved(Touch& touch) {
  if (takenAway_) {
    if (scroller_) scroller_->moveTouch(touch);
    return;
  }
  if (!tracking_) return;
  if (scroller_ && scroller_->moveTouch(touch)) {
    // The view scrolls from here on; the widget hears no more of this touch.
    tracking_ = false;
    // State changes before the handler runs, so a handler asking isHighlighted() already gets
    // false.
    highlighted_ = false;
    takenAway_ = true;
    notify(TouchPhase::Cancelled);
    return;
  }
  highlighted_ = takesTouchAt(touch.getLocation());
  notify(TouchPhase::Moved);
}

void Widget::touchEnded(Touch& touch) {
  bool wasTracking = tracking_;
  bool inside = wasTracking && takesTouchAt(touch.getLocation());
  // forgetTouch clears tracking_, hence the copy taken above. After a takeover that copy is false:
  // the view still gets its endTouch, and the handler, already told Cancelled, hears nothing more.
  RefPtr<ScrollView> view = forgetTouch();
  if (view) view->endTouch(touch);
  if (wasTracking) notify(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::touchCancelled(Touch&) {
  bool wasTracking = tracking_;
  RefPtr<ScrollView> view = forgetTouch();
  if (view) view->cancelTouch();
  if (wasTracking) notify(TouchPhase::Cancelled);
}

void Widget::onExit() {
  // A widget leaving the screen drops its touch without calling the game back.
  RefPtr<ScrollView> view = forgetTouch();
  if (view) view->cancelTouch();
  Node::onExit();
}

}  // namespace engine
