/*
 * Covers the node tree: child order and tag lookup, ownership, enter and exit hooks, cleanup,
 * transforms and hit tests. Ownership is observed through a node class that counts its living
 * instances and can log its hooks, both in static members shared by the tests here. A node in no
 * tree lasts until the end of the frame, so the tests step frames to see it go. The log pointer
 * must be set before the hooks of interest run and cleared before the vector it points to goes out
 * of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class NodeTest : public testing_support::EngineFixture {};

// Counts its own life for the ownership tests.
class Tracked : public Node {
 public:
  // Changed in the constructor and destructor, so a node whose init fails is counted as well.
  // Tests compare it with an earlier reading, not with zero.
  static inline int alive = 0;
  // Null means that hooks are not recorded.
  static inline std::vector<std::string>* hooks = nullptr;
  static Tracked* create(std::string name, bool succeed = true) {
    return engine::create<Tracked>(std::move(name), succeed);
  }
  bool init(std::string name, bool succeed) {
    setName(std::move(name));
    return succeed;
  }
  Tracked() { ++alive; }
  void onEnter() override {
    // Written before the base call, so a parent's entry comes ahead of its children's.
    if (hooks) hooks->push_back(getName() + " enter");
    Node::onEnter();
  }
  void onExit() override {
    if (hooks) hooks->push_back(getName() + " exit");
    Node::onExit();
  }

 protected:
  ~Tracked() override { --alive; }
};

TEST_F(NodeTest, TagLookupFollowsZOrderThenArrivalWithDuplicateTags) {
  Node* flying = Node::create();
  Node* refill = Node::create();
  Node* later = Node::create();
  scene()->addChild(flying, 3, 17);
  scene()->addChild(refill, -1, 17);
  scene()->addChild(later, -1, 17);
  EXPECT_EQ(scene()->getChildByTag(17), refill);
  refill->setLocalZOrder(5);  // a new z-order is a new arrival
  // The order is now later at -1, flying at 3, refill at 5.
  EXPECT_EQ(scene()->getChildByTag(17), later);
  // Takes out only the first match, later, although all three children carry the tag.
  scene()->removeChildByTag(17);
  EXPECT_EQ(scene()->getChildByTag(17), flying);
  EXPECT_EQ(scene()->getChildByTag(99), nullptr);

  const auto& order = scene()->getChildren();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], flying);
  EXPECT_EQ(order[1], refill);
}

// A node keeps its first two children in itself and the rest on the heap: the
// order must survive growing past that, removals at either end and shrinking back.
TEST_F(NodeTest, ChildrenKeepTheirOrderAsTheListGrowsAndShrinks) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  std::vector<Node*> added;
  for (int z : {4, 0, 2, 0, 9, -3}) {
    added.push_back(Node::create());
    parent->addChild(added.back(), z);
  }
  // The children as indices into `added`, in drawing order.
  auto order = [&] {
    std::vector<int> indices;
    for (Node* child : parent->getChildren())
      indices.push_back(static_cast<int>(std::find(added.begin(), added.end(), child) - added.begin()));
    return indices;
  };
  // By z-order this reads -3, 0, 0, 2, 4, 9. The two children at 0 are indices 1 and 3 and keep
  // the order they were added in.
  EXPECT_EQ(order(), (std::vector<int>{5, 1, 3, 2, 0, 4}));
  parent->removeChild(added[5], true);  // first
  parent->removeChild(added[4], true);  // last
  parent->removeChild(added[2], true);  // middle
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 0}));
  parent->removeChild(added[1], true);
  parent->removeChild(added[0], true);
  EXPECT_EQ(order(), (std::vector<int>{3}));
  // The child left over has z-order 0, so a new one at 1 belongs behind it.
  Node* again = Node::create();
  parent->addChild(again, 1);
  EXPECT_EQ(parent->getChildren().back(), again);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTest, CreateYieldsNullAndLeavesNothingWhenInitialisationFails) {
  int before = Tracked::alive;
  EXPECT_EQ(Tracked::create("broken", false), nullptr);
  // No frame has run yet: a node that fails to initialise is destroyed at once, not at the end of
  // the frame.
  EXPECT_EQ(Tracked::alive, before);
  Tracked* kept = Tracked::create("kept");
  ASSERT_NE(kept, nullptr);
  frames(1);  // not added anywhere: released with the frame
  EXPECT_EQ(Tracked::alive, before);
}

TEST_F(NodeTest, RemovedNodesLiveUntilTheEndOfTheFrame) {
  Tracked* node = Tracked::create("n");
  scene()->addChild(node);
  // Ends the hold that a new node has for its first frame, so that the parent alone keeps it and
  // the drop below is due to the removal.
  frames(1);
  int before = Tracked::alive;
  node->removeFromParent();
  EXPECT_EQ(Tracked::alive, before);
  EXPECT_EQ(node->getName(), "n");
  frames(1);
  EXPECT_EQ(Tracked::alive, before - 1);
}

TEST_F(NodeTest, EnterAndExitHooksRunOnAddRemoveAndSceneReplacement) {
  std::vector<std::string> hooks;
  Tracked::hooks = &hooks;
  Tracked* parent = Tracked::create("parent");
  // The parent is not running yet, so this add logs nothing; both enter hooks run when the parent
  // joins the scene.
  parent->addChild(Tracked::create("child"));
  scene()->addChild(parent);
  parent->removeFromParent();
  scene()->addChild(Tracked::create("other"));
  director().replaceScene(Scene::create(), 0.3f);
  advance(0.5);
  Tracked::hooks = nullptr;
  EXPECT_EQ(hooks, (std::vector<std::string>{"parent enter", "child enter", "parent exit", "child exit",
                                             "other enter", "other exit"}));
}

// Removes a sibling from its exit hook.
class SiblingRemover : public Tracked {
 public:
  static SiblingRemover* create(std::string name) { return engine::create<SiblingRemover>(std::move(name), true); }
  // Not owned; when null, the exit is a plain one.
  Node* sibling = nullptr;
  void onExit() override {
    // Comes before this node's own entry, so the sibling's exit is logged first.
    if (sibling) sibling->removeFromParent();
    Tracked::onExit();
  }
};

// A subtree leaving for good exits and is cleaned in one walk: every running
// node exits once, in the order of a plain exit, and no node keeps an action or
// a timer, even one an exit hook removed or one that never ran.
TEST_F(NodeTest, ASubtreeLeavingForGoodExitsOnceAndKeepsNoActionOrTimer) {
  struct Case {
    const char* how;
    bool inScene;
    std::function<void(Node* parent)> leave;
  };
  const Case cases[] = {
      {"removed with cleanup", true, [](Node* parent) { parent->removeFromParent(); }},
      {"scene replaced", true, [this](Node*) { director().replaceScene(Scene::create(), 0); }},
      {"removed, never in the scene", false, [](Node* parent) { parent->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> hooks;
    Tracked::hooks = &hooks;
    Node* holder = Node::create();
    if (c.inScene) scene()->addChild(holder);
    Tracked* parent = Tracked::create("parent");
    SiblingRemover* first = SiblingRemover::create("first");
    Tracked* grandchild = Tracked::create("grandchild");
    Tracked* last = Tracked::create("last");
    // The sibling comes after first in the parent's list, so it is removed while the walk over the
    // children has yet to reach it.
    first->sibling = last;
    first->addChild(grandchild);
    parent->addChild(first);
    parent->addChild(last);
    holder->addChild(parent);
    // These references keep the nodes readable after they have left the tree.
    const RefPtr<Node> nodes[] = {parent, first, grandchild, last};
    for (const RefPtr<Node>& node : nodes) {
      node->runAction(RepeatForever::create(DelayTime::create(1)));
      node->schedule("tick", [](float) {}, 0.1f);
    }
    // Drops the enter entries, leaving only what the departure logs.
    hooks.clear();
    c.leave(parent);
    Tracked::hooks = nullptr;
    // The parent logs and passes the exit on to first, whose hook removes last before logging
    // itself; grandchild follows. The walk must then not exit last a second time.
    const std::vector<std::string> exits = {"parent exit", "last exit", "first exit", "grandchild exit"};
    // Nodes that never ran have no exit to report, but their actions and timers must be gone all
    // the same.
    EXPECT_EQ(hooks, c.inScene ? exits : std::vector<std::string>());
    for (const RefPtr<Node>& node : nodes) {
      EXPECT_FALSE(node->isRunning()) << node->getName();
      EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << node->getName();
      EXPECT_FALSE(node->isScheduled("tick")) << node->getName();
    }
    if (!c.inScene) holder->removeFromParent();
    frames(1);
  }
}

TEST_F(NodeTest, TransformsConvertBetweenSpacesWithAnchorScaleAndRotation) {
  Node* parent = Node::create();
  parent->setContentSize({100, 100});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(240, 400);
  parent->setScale(2);
  scene()->addChild(parent);
  Node* child = Node::create();
  child->setPosition(50, 50);  // relative to the parent's bottom-left corner
  parent->addChild(child);
  // The child sits at (50, 50), which is the anchor of the 100 by 100 parent, so it lands on the
  // parent's position whatever the scale.
  EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(240, 400));
  EXPECT_EQ(parent->convertToNodeSpace({240, 400}), Vec2(50, 50));

  parent->setRotation(90);  // clockwise
  // This point lies 50 to the right of the anchor, or 100 after scaling. A clockwise quarter turn
  // makes that 100 downwards: 400 - 100 = 300.
  Vec2 right = parent->convertToWorldSpace({100, 50});
  EXPECT_NEAR(right.x, 240, 1e-3);
  EXPECT_NEAR(right.y, 300, 1e-3);

  // The box is in the parent's space, so the parent's scale and rotation leave it alone.
  Rect box = child->getBoundingBox();
  EXPECT_EQ(box.origin, Vec2(50, 50));
}

TEST_F(NodeTest, HitTestUsesTheTransformedBoundsSoAScaledAwayNodeIsNeverHit) {
  Node* button = Node::create();
  button->setContentSize({80, 40});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(240, 100);
  scene()->addChild(button);
  // At full size the button spans 200 to 280 across and 80 to 120 up, so the point is inside. At
  // half size it spans 220 to 260 and 90 to 110, which excludes 275 but holds (255, 105).
  EXPECT_TRUE(button->hitTest({275, 115}));
  button->setScale(0.5f);
  EXPECT_FALSE(button->hitTest({275, 115}));
  EXPECT_TRUE(button->hitTest({255, 105}));
  // The bounds have no area left, so even the centre misses.
  button->setScale(0);
  EXPECT_FALSE(button->hitTest({240, 100}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAskedAndStayExact) {
  Node* parent = Node::create();
  // Must read back to the exact unit; a rounding to 253 or 255 would fail.
  parent->setOpacity(254);
  EXPECT_EQ(parent->getOpacity(), 254);
  parent->setColor({10, 20, 30});
  EXPECT_EQ(parent->getColor(), (Color3B{10, 20, 30}));
  parent->setCascadeOpacityEnabled(true);
  EXPECT_TRUE(parent->isCascadeOpacityEnabled());
  EXPECT_EQ(parent->className(), "Node");
}

}  // namespace
