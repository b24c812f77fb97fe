#pragma once

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

class ClippingNode;
class ScrollView;

// Told when the view scrolls. Every hook may be left as it is.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // The content offset changed (a drag, a fling, an animated or a direct change).
  virtual void scrollViewScrolled(ScrollView*) {}
  // Part of the interface games implement; the view never zooms, so it is never called.
  virtual void scrollViewZoomed(ScrollView*) {}
};

// A rectangle of the screen (the view: its content size, from its bottom-left
// corner) through which a larger container is seen; nothing of the container
// is drawn outside it. Children added to the view
// go into the container. The content offset is the container's position in
// the view: it lies between minContainerOffset() (the container's top at the
// view's top) and maxContainerOffset() (its bottom at the view's bottom).
//
// A drag that moves farther than dragThreshold() points scrolls the container
// with the finger, and stops at the ends (no bounce). Released while moving it
// keeps going and slows down (inertia) until it stops or reaches an end. A new
// touch stops any motion. Only a direct or animated change of the offset may
// place the container beyond the ends; a drag from there may come back but not
// go farther out.
//
// Touches of the view's own listener begin only on the view's rectangle.
// Push buttons inside tell the view about their touches, so a drag that begins
// on one scrolls the view once it passes the threshold, and the button's touch
// is cancelled. Buttons and button groups inside take no touch outside the
// view's rectangle.
class ScrollView : public Node {
 public:
  enum class Direction { Horizontal, Vertical, Both };

  static ScrollView* create(Size viewSize) { return engine::create<ScrollView>(viewSize); }
  bool init() override { return init(Size()); }
  virtual bool init(Size viewSize);

  // ---- geometry
  // The view's size is its content size; the view clips its container to it.
  void setViewSize(Size size) { setContentSize(size); }
  void setContentSize(Size size) override;
  Size getViewSize() const { return getContentSize(); }
  void setContainerSize(Size size);
  Size getContainerSize() const;
  Node* getContainer() const { return container_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  // ---- content offset
  Vec2 getContentOffset() const;
  // Animated over a short time (0.15 s) when asked.
  void setContentOffset(Vec2 offset, bool animated = false);
  // Moves there at an even speed over the seconds.
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // A fling or an animated change is running.
  bool isMoving() const { return motion_ != Motion::None; }
  bool isDragging() const { return dragging_; }
  static constexpr float dragThreshold() { return 8; }

  // ---- input
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  // The touch steps, from the view's own listener or from a widget inside
  // that holds the touch (the source). moveTouch tells whether the view is dragging.
  void beginTouch(Touch& touch, Node* source = nullptr);
  bool moveTouch(Touch& touch);
  void endTouch(Touch& touch);
  void cancelTouch();

  // ---- tree: children go into the container
  using Node::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void removeChild(Node* child, bool cleanup = true) override;

  void onExit() override;

 protected:
  ~ScrollView() override;

  // After every change of the offset.
  virtual void onScrolled();
  // A touch of the view's own listener ended without a drag.
  virtual void onTapped(Vec2) {}
  // The current touch ended or was cancelled.
  virtual void onTouchFinished() {}
  // The widget inside that the current touch began on, or null. Its steps
  // reach the view only while it stays on the screen.
  Node* touchSource() const { return touching_ ? touchSource_.get() : nullptr; }

 private:
  enum class Motion { None, Animating, Decelerating };
  struct DragSample {
    double time;
    Vec2 delta;
  };

  Vec2 alongDirection(Vec2 v) const;
  // Keeps a wanted offset inside the ends, or no farther out than `from`.
  Vec2 clampOffset(Vec2 wanted, Vec2 from) const;
  void moveContainer(Vec2 offset);
  void stopMotion();
  void startMotion(Motion motion);
  void stepMotion(float dt);
  Vec2 releaseVelocity() const;

  ClippingNode* clip_ = nullptr;  // limits drawing to the view's rectangle
  Node* container_ = nullptr;
  Direction direction_ = Direction::Vertical;
  ScrollViewDelegate* delegate_ = nullptr;
  bool touchEnabled_ = true;
  bool addingContainer_ = false;

  bool touching_ = false;
  bool dragging_ = false;
  Vec2 touchStart_;
  RefPtr<Node> touchSource_;
  std::vector<DragSample> samples_;

  Motion motion_ = Motion::None;
  Vec2 animationFrom_;
  Vec2 animationTo_;
  float animationDuration_ = 0;
  float animationElapsed_ = 0;
  Vec2 velocity_;
};

}  // namespace engine
