#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class LifetimeTest : public testing_support::EngineFixture {};

// Counts the nodes alive.
class Counted : public Node {
 public:
  static inline int alive = 0;
  static Counted* create() { return engine::create<Counted>(); }
  Counted() { ++alive; }

 protected:
  ~Counted() override { --alive; }
};

// A node kept only by a callback of another node, with timers, actions and
// listeners of its own that wait (it is not in the scene). When the engine
// drops that callback the node goes, and its own timers, actions and listeners
// leave the lists the engine is tidying at that moment.
RefPtr<Node> looseNodeWithWork() {
  RefPtr<Node> loose = Counted::create();
  loose->schedule("wait", [](float) {}, 0.1f);
  loose->runAction(RepeatForever::create(DelayTime::create(1)));
  TouchHandlers handlers;
  handlers.began = [](Touch&) { return true; };
  loose->addTouchListener(handlers, true);
  loose->addKeyListener([](int) {});
  return loose;
}

TEST_F(LifetimeTest, ACallbackHoldingTheLastReferenceToANodeMayBeDroppedByTheEngine) {
  struct Case {
    const char* what;
    // Hands the node to a callback of the keeper that the engine drops soon.
    std::function<void(Node* keeper, RefPtr<Node> loose)> hand;
    // What makes the engine drop it.
    std::function<void(Node* keeper)> drop;
  };
  TouchListener* handedListener = nullptr;
  const Case cases[] = {
      {"one-shot timer that fires",
       [](Node* keeper, RefPtr<Node> loose) { keeper->scheduleOnce("once", [loose](float) {}, 0.05f); },
       [](Node*) {}},
      {"timer cancelled", [](Node* keeper, RefPtr<Node> loose) { keeper->schedule("t", [loose](float) {}, 1.0f); },
       [](Node* keeper) { keeper->unschedule("t"); }},
      {"call-function that ends",
       [](Node* keeper, RefPtr<Node> loose) {
         keeper->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([loose] {})));
       },
       [](Node*) {}},
      {"action stopped",
       [](Node* keeper, RefPtr<Node> loose) {
         keeper->runAction(Sequence::create(DelayTime::create(10), CallFunc::create([loose] {})))->setTag(5);
       },
       [](Node* keeper) { keeper->stopActionByTag(5); }},
      {"touch listener removed",
       [&](Node* keeper, RefPtr<Node> loose) {
         TouchHandlers handlers;
         handlers.began = [loose](Touch&) { return false; };
         handedListener = keeper->addTouchListener(handlers, false);
       },
       [&](Node* keeper) { keeper->removeListener(handedListener); }},
      {"keeper removed", [](Node* keeper, RefPtr<Node> loose) { keeper->schedule("t", [loose](float) {}, 1.0f); },
       [](Node* keeper) { keeper->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    Node* keeper = Node::create();
    scene()->addChild(keeper);
    // Work queued before and after the keeper's, so that the lists move when tidied.
    Node* neighbour = Node::create();
    scene()->addChild(neighbour);
    neighbour->schedule("before", [](float) {}, 1.0f);
    neighbour->runAction(RepeatForever::create(DelayTime::create(1)));
    c.hand(keeper, looseNodeWithWork());
    neighbour->schedule("after", [](float) {}, 1.0f);
    neighbour->runAction(RepeatForever::create(DelayTime::create(1)));
    TouchHandlers handlers;
    handlers.began = [](Touch&) { return false; };
    neighbour->addTouchListener(handlers, false);
    frames(1);
    ASSERT_EQ(Counted::alive, 1) << c.what;
    c.drop(keeper);
    advance(0.2);
    EXPECT_EQ(Counted::alive, 0) << c.what;
    EXPECT_TRUE(neighbour->isScheduled("before")) << c.what;
    EXPECT_TRUE(neighbour->isScheduled("after")) << c.what;
    EXPECT_EQ(neighbour->getNumberOfRunningActions(), 2u) << c.what;
    tap(1, 1);
    pressBack();
    scene()->removeAllChildren();
    frames(1);
  }
}

TEST_F(LifetimeTest, ANodeRemovedInItsOwnTimerStopsAtOnceAndNodesHoldingThemselvesGoWhenRemoved) {
  // Removed inside its own timer: still readable in that callback, and none of
  // its timers or actions run again, not even later in the same frame.
  Node* piece = Counted::create();
  scene()->addChild(piece, 0, 7);
  std::vector<std::string> log;
  piece->schedule("first", [&](float) {
    piece->removeFromParent();
    log.push_back("first, tag " + std::to_string(piece->getTag()));
  }, 0.1f);
  piece->schedule("second", [&](float) { log.push_back("second"); }, 0.1f);
  piece->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("action"); }),
                                    DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("later"); })));
  advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "first, tag 7"}));
  EXPECT_EQ(Counted::alive, 0);

  // Timers and actions that keep their own node alive go with its removal.
  for (bool byScene : {false, true}) {
    Scene* holder = byScene ? Scene::create() : scene();
    if (byScene) director().replaceScene(holder, 0);
    RefPtr<Node> self = Counted::create();
    holder->addChild(self.get());
    self->schedule("tick", [self](float) {}, 0.1f);
    self->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([self] {}))));
    self = nullptr;
    advance(0.3);
    ASSERT_EQ(Counted::alive, 1);
    if (byScene)
      director().replaceScene(Scene::create(), 0.1f);
    else
      holder->removeAllChildren();
    advance(0.3);
    EXPECT_EQ(Counted::alive, 0) << (byScene ? "scene replaced" : "node removed");
  }
}

}  // namespace
