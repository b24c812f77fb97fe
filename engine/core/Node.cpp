/*
 * Keeps the scene tree: the order of children, their transforms, how they enter and leave the
 * running scene, and how they are drawn. A parent holds one reference to each child. Changes that
 * upset the order or the transform only set a flag, and the next reader that needs them does the
 * work. Actions, timers and listeners go through the director's managers, to which the methods
 * here forward. Walks that run enter and exit hooks go over a held snapshot, because a hook may
 * change the list of children.
 */
#include "engine/core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/HeldSnapshot.h"
#include "engine/core/Input.h"
#include "engine/core/Renderer.h"

namespace engine {
namespace {

// One counter serves all parents, so no two arrivals tie and std::sort, which is not stable, still
// gives a single order.
std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

Director& director() { return Director::instance(); }

// Nodes made together lie together: a child's own children, listeners and
// arrays were allocated just after it. A walk over a long list of children
// (a map of thousands of buttons) asks for that memory a few children ahead,
// so that it arrives while the nearer ones are worked on, rather than one
// cache miss at a time. Both walks that use it write to what they fetch.
constexpr std::ptrdiff_t kFetchAheadChildren = 3;
constexpr int kFetchedCacheLines = 16;

// With five children, the step at child 0 fetches child 3 and the step at child 1 fetches child 4;
// from child 2 on there is nothing left to fetch. Reaching past the end of a node does no harm,
// since a prefetch does not fault.
void fetchAhead(Node* const* at, Node* const* end) {
  if (end - at <= kFetchAheadChildren) return;
  const char* memory = reinterpret_cast<const char*>(at[kFetchAheadChildren]);
  for (int line = 0; line < kFetchedCacheLines; ++line) __builtin_prefetch(memory + 64 * line, 1);
}

}  // namespace

Node::~Node() {
  Node* const* end = children_.data() + children_.size();
  for (Node* const* at = children_.data(); at != end; ++at) {
    fetchAhead(at, end);
    Node* child = *at;
    // Someone else may still hold the child, so its pointer to this node must go before the
    // reference does.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  // The managers were handed this node's address, so its entries have to go before its memory
  // does.
  stopAllActions();
  director().getScheduler().unscheduleAll(this);
  if (touchListeners_ || keyListeners_) director().getEventDispatcher().removeListenersOf(this);
}

// ---- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that already has a parent is ignored, not moved: remove it from the old parent first.
  if (!child || child == this || child->parent_) return;
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->orderOfArrival_ = nextArrival();
  // The newcomer has the latest arrival, so comparing it with the last child is enough. After
  // z-orders 0 and 5, adding another 5 keeps the order, while adding 3 calls for a sort.
  if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenNeedSort_ = true;
  children_.push_back(child);
  onChildAdded(child);
  // Under a parent that is not running, the child waits for the parent's own onEnter.
  if (running_) child->onEnter();
}

void Node::sortChildren() const {
  if (!childrenNeedSort_) return;
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenNeedSort_ = false;
}

// This is the live list, not a copy: adding or removing children while looping over it disturbs
// the loop.
const NodeList& Node::getChildren() const {
  sortChildren();
  return children_;
}

Node* Node::getChildByTag(int tag) const {
  sortChildren();
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

const std::string& Node::getName() const {
  // Static, so the reference returned for a node without a name stays valid.
  static const std::string unnamed;
  return name_ ? *name_ : unnamed;
}

void Node::setName(std::string name) {
  if (name.empty())
    name_.reset();
  else if (name_)
    *name_ = std::move(name);
  else
    name_ = std::make_unique<std::string>(std::move(name));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // A hook run below may drop the last other reference to the child.
  RefPtr<Node> keepAlive(child);
  // Exit hooks may change this node's children, so the child is found afterwards.
  if (cleanup)
    child->exitAndCleanup();
  else if (child->running_)
    child->onExit();
  auto it = std::find(children_.begin(), children_.end(), child);
  // A hook has already removed the child, and the parent's reference went with it; carrying on
  // would give it up twice.
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  // The parent's reference goes to the release pool: the memory outlives this frame.
  child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Each removal edits the list, so the loop needs its own copy. Children that a hook has already
  // removed are turned away by the parent check in removeChild.
  HeldSnapshot<Node> snapshot(getChildren());
  for (Node* child : snapshot) removeChild(child, cleanup);
}

// Even an unchanged z-order moves the child behind its equals: with A and B both at 0, reordering
// A to 0 gives B, A.
void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextArrival();
  childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
  if (parent_)
    parent_->reorderChild(this, localZOrder);
  else
    localZOrder_ = localZOrder;
}

// ---- geometry

void Node::setPosition(Vec2 position) {
  position_ = position;
  markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
  anchor_ = anchor;
  markTransformDirty();
}

void Node::setContentSize(Size size) {
  contentSize_ = size;
  // The anchor is a fraction of the size, so a new size shifts the content even when the position
  // stays.
  markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  markTransformDirty();
}

void Node::setScaleX(float scale) { setScale(scale, scaleY_); }

void Node::setScaleY(float scale) { setScale(scaleX_, scale); }

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  // translate(position) * rotate(clockwise) * scale * translate(-anchor)
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 origin = position_;
  // For a 100 by 50 node with anchor (0.5, 0.5) at position (10, 10), the origin becomes (60, 35).
  // At scale 1 the corner lands on (10, 10); at scale 2 the node grows about (60, 35).
  if (ignoreAnchorForPosition_) origin += anchor;
  // Negated because the matrix turns counterclockwise for positive angles. At 90 degrees the sine
  // is -1, so the node's x axis points down.
  float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
  float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
  float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
  AffineTransform t;
  t.a = cosine * scaleX_;
  t.b = sine * scaleX_;
  t.c = -sine * scaleY_;
  t.d = cosine * scaleY_;
  // Chosen so that the anchor point, once scaled and rotated, lands exactly on origin.
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  toParent_ = t;
  transformDirty_ = false;
  return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so a point passes through the nearest parent first.
  // The product is not cached, so moving an ancestor needs no notice to its descendants.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.getLocation()); }

// All four corners are needed because rotation can make any of them the extreme: a 100 by 50 node
// turned by 90 degrees has a box 50 wide and 100 high.
Rect Node::getBoundingBox() const {
  const AffineTransform& t = getNodeToParentTransform();
  Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}), t.apply({0, contentSize_.height}),
                     t.apply({contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool Node::hitTest(Vec2 worldPoint) const {
  AffineTransform toWorld = getNodeToWorldTransform();
  // A scale of zero flattens the node and leaves no inverse, so it cannot be hit.
  if (toWorld.determinant() == 0) return false;
  Vec2 local = toWorld.inverted().apply(worldPoint);
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// ---- life cycle

void Node::onEnter() {
  // Set before the walk, so a child added by a hook enters through addChild at once. The running_
  // check below then keeps a child that was removed and added again from entering twice.
  running_ = true;
  HeldSnapshot<Node> snapshot(children_);
  for (Node* child : snapshot)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
  // Taking the flag also clears it, which tells exitAndCleanup that this method was reached and
  // will do the cleaning.
  const bool cleaning = std::exchange(cleanupOnExit_, false);
  HeldSnapshot<Node> snapshot(children_);
  for (Node* const* at = snapshot.begin(); at != snapshot.end(); ++at) {
    fetchAhead(at, snapshot.end());
    Node* child = *at;
    // An earlier sibling's hook may have removed this child.
    if (child->parent_ != this) continue;
    if (cleaning)
      child->exitAndCleanup();
    else if (child->running_)
      child->onExit();
  }
  // Cleared after the walk, so children exit while their parent still counts as running.
  running_ = false;
  if (cleaning) cleanupOwn();
}

// Stops things without running exit hooks, and reaches children whether or not they are running.
void Node::cleanup() {
  cleanupOwn();
  HeldSnapshot<Node> snapshot(children_);
  for (Node* child : snapshot) child->cleanup();
}

void Node::cleanupOwn() {
  stopAllActions();
  unscheduleAllTimers();
}

void Node::exitAndCleanup() {
  if (!running_) {
    cleanup();
    return;
  }
  // onExit takes no argument, so the request to clean travels in this flag through any override
  // down to Node::onExit.
  cleanupOnExit_ = true;
  onExit();
  // An exit hook that never reached Node::onExit left the node uncleaned.
  if (std::exchange(cleanupOnExit_, false)) cleanup();
}

// ---- actions

Action* Node::runAction(Action* action) {
  director().getActionManager().addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  // The node's own list answers first, which spares idle nodes a call to the manager.
  if (!runningActions_.empty()) director().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) { director().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { director().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return director().getActionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return director().getActionManager().runningActionCount(this);
}

// ---- timers

void Node::schedule(std::string_view name, TimerCallback callback, float interval) {
  director().getScheduler().schedule(this, name, std::move(callback), interval);
}

void Node::scheduleOnce(std::string_view name, TimerCallback callback, float delay) {
  director().getScheduler().scheduleOnce(this, name, std::move(callback), delay);
}

void Node::unschedule(std::string_view name) { director().getScheduler().unschedule(this, name); }

void Node::unscheduleAllTimers() { director().getScheduler().unscheduleAll(this); }

bool Node::isScheduled(std::string_view name) const { return director().getScheduler().isScheduled(this, name); }

// ---- input

TouchListener* Node::addTouchListener(TouchHandlers handlers, bool swallowTouches) {
  return director().getEventDispatcher().addTouchListener(this, std::move(handlers), swallowTouches);
}

KeyListener* Node::addKeyListener(std::function<void(int)> onReleased) {
  return director().getEventDispatcher().addKeyListener(this, std::move(onReleased));
}

void Node::removeListener(TouchListener* listener) { director().getEventDispatcher().removeTouchListener(listener); }

void Node::removeListener(KeyListener* listener) { director().getEventDispatcher().removeKeyListener(listener); }

// ---- drawing

DrawState Node::childState(const DrawState& mine) const {
  // Without cascading, children start afresh from full opacity and white, so what this node
  // inherited from its ancestors stops here too. The transform is passed on regardless.
  return {mine.transform, cascadeOpacity_ ? mine.opacity : std::uint8_t{255},
          cascadeColor_ ? mine.color : Color3B::white()};
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
  // Hiding a node hides its whole subtree, whatever the children's own flags say.
  if (!visible_) return;
  drawSubtree(renderer, displayedState(parent));
}

DrawState Node::displayedState(const DrawState& parent) const {
  DrawState mine;
  mine.transform = parent.transform * getNodeToParentTransform();
  // The product is computed as int, so it cannot overflow, and the division truncates: 128 under
  // 128 gives 16384 / 255 = 64. Under a parent at 255 the value is unchanged.
  mine.opacity = static_cast<std::uint8_t>(opacity_ * parent.opacity / 255);
  mine.color = {static_cast<std::uint8_t>(color_.r * parent.color.r / 255),
                static_cast<std::uint8_t>(color_.g * parent.color.g / 255),
                static_cast<std::uint8_t>(color_.b * parent.color.b / 255)};
  return mine;
}

void Node::drawSubtree(Renderer& renderer, const DrawState& mine) {
  // The loops below split the list at the first z-order that is not negative, which works only on
  // a sorted list. With -1, 0 and 2, the first loop draws one child, then comes the node itself,
  // then the other two.
  sortChildren();
  DrawState forChildren = childState(mine);
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, forChildren);
  draw(renderer, mine);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, forChildren);
}

void Node::draw(Renderer&, const DrawState&) {}

std::string Node::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Unqualified: "engine::Sprite" is "Sprite".
  std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
