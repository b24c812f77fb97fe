#pragma once

#include <functional>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/media/widgets/ScrollView.h"

namespace engine {

// Base of the stand-alone widgets (push buttons, image views). Each has a touch
// listener of its own at its place in the scene graph that claims a touch
// beginning on the widget and swallows it, and tells a handler every step:
//   Began      the finger went down on the widget;
//   Moved      it moved (the widget is highlighted while the finger is on it);
//   Ended      it was lifted over the widget;
//   Cancelled  it was lifted elsewhere, or the touch was taken away (a scroll
//              view around the widget took the drag, or the scene changes).
//
// Inside a scroll view the view hears the touch too: once the finger moves
// farther than the view's drag threshold the view scrolls and the widget's
// touch is cancelled. Outside any scroll view the widget keeps the touch to
// the end, so a drag that starts on it moves nothing under it.
class Widget : public Node {
 public:
  using TouchEventHandler = std::function<void(Node* sender, TouchPhase type)>;

  bool init() override;

  // The one handler; a new one replaces the old.
  void addTouchEventListener(TouchEventHandler handler) { handler_ = std::move(handler); }
  // Whether the widget takes touches at all.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // A disabled widget shows its disabled look and takes no touches.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // The finger is on the widget during a touch it holds.
  bool isHighlighted() const { return highlighted_; }
  // A free integer for the handler (the level index of a map button).
  void setActionTag(int tag) { actionTag_ = tag; }
  int getActionTag() const { return actionTag_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowingTouches() const;

  void onExit() override;

 protected:
  ~Widget() override;

 private:
  template <class Owner>
  friend TouchHandlers touchStepsOf(Owner* owner);
  bool touchBegan(Touch& touch);
  void touchMoved(Touch& touch);
  void touchEnded(Touch& touch);
  void touchCancelled(Touch& touch);
  bool takesTouchAt(Vec2 worldPoint) const;
  void notify(TouchPhase type);
  // Forgets the touch in progress; hands back the scroll view that heard it.
  RefPtr<ScrollView> forgetTouch();

  TouchListener* listener_ = nullptr;
  TouchEventHandler handler_;
  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool highlighted_ = false;
  int actionTag_ = 0;
  bool tracking_ = false;       // a touch began on the widget and is still the widget's
  bool takenAway_ = false;      // the scroll view took the touch: its steps now go there
  RefPtr<ScrollView> scroller_;  // the scroll view that hears the current touch
};

}  // namespace engine
