#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/InlineList.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;
class Renderer;
class Touch;
struct TouchHandlers;
class TouchListener;
class KeyListener;

using NodeList = InlineList<Node*, 2>;

using TimerCallback = std::function<void(float dt)>;

// What a parent hands down while the tree is drawn.
struct DrawState {
  AffineTransform transform;             // node space to design points
  std::uint8_t opacity = 255;            // the node's displayed opacity
  Color3B color = Color3B::white();      // the node's displayed colour
};

// The create pattern: build, initialise, hand the one reference to the release
// pool. A failed initialisation leaves nothing behind and yields null.
template <class T, class... Args>
T* create(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!object->init(std::forward<Args>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// A node of the scene tree. Children are kept in order of (z-order, order of
// arrival); that order draws them, answers tag lookups and, reversed, decides
// which node sees a touch first.
class Node : public Ref {
 public:
  static Node* create() { return engine::create<Node>(); }
  virtual bool init() { return true; }

  // ---- tree
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  // First child with the tag in (z-order, arrival) order, or null.
  Node* getChildByTag(int tag) const;
  template <class T>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }
  const NodeList& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // Detaches at once; cleanup also stops the actions and timers of the node and
  // its children. The memory goes at the end of the frame.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  // Removes the first child with the tag.
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  // A new z-order also counts as a new arrival.
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder_; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const;
  void setName(std::string name);
  // A free integer the game keeps on a node.
  int getUserData() const { return userData_; }
  void setUserData(int value) { userData_ = value; }

  // ---- geometry (design points; rotation in degrees, clockwise)
  virtual void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  virtual void setContentSize(Size size);
  Size getContentSize() const { return contentSize_; }
  // Scenes and layers: the position places the bottom-left corner, while scale
  // and rotation still turn about the anchor point.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  virtual void setScale(float scale);
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  void setScale(float scaleX, float scaleY);
  // The x scale (the two agree unless set apart).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // Exact integer opacity; the game uses particular values as markers.
  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  // Whether the node's opacity and colour also scale those of its children when drawn.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Node space to the parent's space, and to the world (design points).
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch& touch) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;
  // Whether a world point falls on the node's transformed content rectangle.
  bool hitTest(Vec2 worldPoint) const;
  // Visible here and in every ancestor.
  bool isVisibleInTree() const;

  // ---- life cycle
  // Called when the node joins, and leaves, the running scene.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops the actions and timers of the node and its children.
  void cleanup();
  // A subtree going for good: exits it and stops its actions and timers in one
  // walk, each node cleaned as it exits, while it is still in the cache.
  void exitAndCleanup();

  // ---- actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  // The first running action with the tag, or null.
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- timers, by callback name: re-arming a pending name keeps the one timer
  // and only changes its interval.
  void schedule(std::string_view name, TimerCallback callback, float interval);
  void scheduleOnce(std::string_view name, TimerCallback callback, float delay);
  void unschedule(std::string_view name);
  void unscheduleAllTimers();
  bool isScheduled(std::string_view name) const;

  // ---- input
  TouchListener* addTouchListener(TouchHandlers handlers, bool swallowTouches);
  KeyListener* addKeyListener(std::function<void(int keyCode)> onReleased);
  void removeListener(TouchListener* listener);
  void removeListener(KeyListener* listener);

  // ---- drawing
  // Draws the node and its children: children with a negative z-order under the node.
  virtual void visit(Renderer& renderer, const DrawState& parent);
  // Draws this node alone.
  virtual void draw(Renderer& renderer, const DrawState& state);

  // The class name for dumps and logs ("BlastPlayingScene").
  std::string className() const;

  // The node's listeners that are not removed.
  int listenerCount() const { return listenerCount_; }

 public:
  Node() = default;

 protected:
  ~Node() override;

  // Called after a child joins (it has its parent set).
  virtual void onChildAdded(Node*) {}
  // What cleanup stops for this node alone, without its children.
  virtual void cleanupOwn();
  void sortChildren() const;
  DrawState childState(const DrawState& mine) const;
  // The transform, opacity and colour this node draws with under its parent's.
  DrawState displayedState(const DrawState& parent) const;
  // Draws the node with its own state, children with a negative z-order first.
  void drawSubtree(Renderer& renderer, const DrawState& mine);

 private:
  void markTransformDirty() { transformDirty_ = true; }

  // What walks of the whole tree read (entering, leaving, freeing, finding
  // listeners) comes first and together: a screen may hold tens of thousands
  // of nodes, and a walk then reads little of each.
  Node* parent_ = nullptr;
  mutable NodeList children_;  // each holds one reference
  // The running actions, in the order they started; the action manager keeps it.
  friend class ActionManager;
  InlineList<Action*, 1> runningActions_;
  // The node's listeners; the input dispatcher keeps them.
  friend class EventDispatcher;
  TouchListener* touchListeners_ = nullptr;
  KeyListener* keyListeners_ = nullptr;
  int listenerCount_ = 0;
  bool listenersUntidy_ = false;
  int localZOrder_ = 0;
  bool running_ = false;
  // Set while exitAndCleanup has this node exiting.
  bool cleanupOnExit_ = false;
  bool visible_ = true;
  mutable bool childrenNeedSort_ = false;

  std::uint64_t orderOfArrival_ = 0;
  int tag_ = -1;
  int userData_ = 0;
  // Few nodes are named: the rest keep a pointer, not a string.
  std::unique_ptr<std::string> name_;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorForPosition_ = false;
  mutable AffineTransform toParent_;
  mutable bool transformDirty_ = true;

  std::uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
};

}  // namespace engine
