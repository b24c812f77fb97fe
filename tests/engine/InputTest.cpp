/*
 * Checks how touches and the back key travel from the engine to listeners on nodes. The layers and
 * handlers write a line to one shared log for what reaches them, and comparing that log with an
 * exact list proves both the order and what was left out. A touch is offered from the top node
 * down; a claim earns the later events of that touch, and a claim that also swallows ends the
 * search. The later tests change the scene or the listeners in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Puts its name before each entry, so that one log shows the order across several layers. The log
// is borrowed, not owned, and claiming and swallowing are set separately.
class RecordingLayer : public Layer {
 public:
  static RecordingLayer* create(std::string name, std::vector<std::string>* log, bool claim, bool swallow) {
    return engine::create<RecordingLayer>(std::move(name), log, claim, swallow);
  }
  bool init(std::string name, std::vector<std::string>* log, bool claim, bool swallow) {
    if (!Layer::init()) return false;
    setName(std::move(name));
    log_ = log;
    claim_ = claim;
    setSwallowsTouches(swallow);
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    return true;
  }
  bool onTouchBegan(Touch&) override {
    log_->push_back(getName() + " began");
    // Returning false leaves "began" as the only touch entry: no move or end follows for this
    // layer.
    return claim_;
  }
  void onTouchMoved(Touch&) override { log_->push_back(getName() + " moved"); }
  void onTouchEnded(Touch&) override { log_->push_back(getName() + " ended"); }
  void onKeyReleased(int code) override { log_->push_back(getName() + " key " + std::to_string(code)); }

 private:
  std::vector<std::string>* log_ = nullptr;
  bool claim_ = false;
};

class InputTest : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> log;
};

// Drawing order comes from the z-orders 5, 1 and 0, not from the order of adding, so popup is
// asked first, then hud, then board.
TEST_F(InputTest, TheNodeDrawnOnTopIsAskedFirstAndASwallowingClaimStopsTheTouch) {
  auto* board = RecordingLayer::create("board", &log, true, false);
  auto* popup = RecordingLayer::create("popup", &log, true, true);
  auto* hud = RecordingLayer::create("hud", &log, false, false);
  scene()->addChild(board, 0);
  scene()->addChild(popup, 5);
  scene()->addChild(hud, 1);
  touchDown(100, 100);
  touchMove(110, 100);
  touchUp(110, 100);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"popup began", "popup moved", "popup ended"}));

  log.clear();
  // The popup still claims the touch, but now it travels on. The hud declines and gets no end,
  // while board claims too, so two layers end the same touch.
  popup->setSwallowsTouches(false);
  tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"popup began", "hud began", "board began", "popup ended", "board ended"}));
}

TEST_F(InputTest, OneFingerAtATimeAndDisabledListenersAreSkipped) {
  auto* board = RecordingLayer::create("board", &log, true, false);
  scene()->addChild(board);
  touchDown(1, 1);
  touchDown(2, 2);  // a second finger is ignored
  touchUp(1, 1);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"board began", "board ended"}));
  log.clear();
  board->setTouchEnabled(false);
  tap(1, 1);
  EXPECT_TRUE(log.empty());
}

// The upper layer is created as swallowing, yet the key still reaches the one below: swallowing
// concerns touches alone.
TEST_F(InputTest, BackReachesEveryKeyListenerTopFirstAndNoneConsumesIt) {
  scene()->addChild(RecordingLayer::create("level", &log, false, false), 0);
  scene()->addChild(RecordingLayer::create("result", &log, false, true), 4);
  pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"result key 6", "level key 6"}));
}

TEST_F(InputTest, NoInputReachesAnyScreenWhileASceneChangeRuns) {
  auto* old = RecordingLayer::create("old", &log, true, false);
  scene()->addChild(old);
  touchDown(5, 5);
  frames(1);
  Scene* next = Scene::create();
  next->addChild(RecordingLayer::create("new", &log, true, false));
  director().replaceScene(next, 0.3f);  // takes the touch in progress away
  tap(5, 5);
  pressBack();
  // The tap and the back press made during the change reach neither layer, and the touch claimed
  // before it gets no end.
  EXPECT_EQ(log, (std::vector<std::string>{"old began"}));
  // Lets the whole 0.3 seconds of the change pass; from then on the new scene gets the input.
  advance(0.3);
  log.clear();
  tap(5, 5);
  pressBack();
  EXPECT_EQ(log, (std::vector<std::string>{"new began", "new ended", "new key 6"}));
}

TEST_F(InputTest, ACallbackMayRemoveItsOwnListenerNode) {
  auto* layer = RecordingLayer::create("layer", &log, true, true);
  scene()->addChild(layer);
  Node* button = Node::create();
  scene()->addChild(button, 3);
  TouchHandlers handlers;
  handlers.began = [&](Touch&) {
    button->removeFromParent();
    // The node can still be read here because a removed node lives until the end of the frame. Its
    // listener, which is the one running, still counts as 1.
    log.push_back("button pressed " + std::to_string(button->listenerCount()));
    return true;
  };
  button->addTouchListener(handlers, true);
  tap(1, 1);
  // The claim holds although the node has just left the scene: it swallows this tap, so layer
  // hears nothing until the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"button pressed 1"}));
  log.clear();
  tap(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(InputTest, ANodeFreedWhileATouchIsDeliveredTakesItsListenersAlong) {
  // The loose node is in no scene and held only by the top node's handler,
  // which lets it go while the touch is being asked around.
  RefPtr<Node> loose = Node::create();
  TouchHandlers never;
  never.began = [&](Touch&) {
    log.push_back("loose began");
    return true;
  };
  loose->addTouchListener(never, true);
  loose->addKeyListener([&](int) { log.push_back("loose key"); });
  auto* board = RecordingLayer::create("board", &log, true, false);
  scene()->addChild(board);
  Node* top = Node::create();
  scene()->addChild(top, 1);
  TouchHandlers dropping;
  dropping.began = [&](Touch&) {
    log.push_back("top began");
    // The handler captures the reference by address, so this clears the test's own handle. On the
    // second tap the handle is already null and nothing more happens.
    loose = nullptr;
    return false;
  };
  top->addTouchListener(dropping, false);
  tap(1, 1);
  tap(1, 1);
  pressBack();
  // No "loose" entry may appear. The top handler declines both taps, so board receives each of
  // them in full.
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "board began", "board ended", "top began", "board began",
                                           "board ended", "board key 6"}));
}

TEST_F(InputTest, ASceneChangeTakesTheTouchAwayWithoutEndingIt) {
  // The finger is still down: whoever claimed the touch hears that it was
  // cancelled, if it listens for that, and never that it ended.
  auto* board = RecordingLayer::create("board", &log, true, false);
  scene()->addChild(board);
  Node* plain = Node::create();
  Node* careful = Node::create();
  scene()->addChild(plain, 1);
  scene()->addChild(careful, 2);
  TouchHandlers endsOnly;
  endsOnly.began = [&](Touch&) { return true; };
  endsOnly.ended = [&](Touch&) { log.push_back("plain ended"); };
  plain->addTouchListener(endsOnly, false);
  // The copy keeps the claiming began handler. As neither listener swallows, careful, plain and
  // board all hold the touch when the scene changes.
  TouchHandlers withCancel = endsOnly;
  withCancel.ended = [&](Touch&) { log.push_back("careful ended"); };
  withCancel.cancelled = [&](Touch&) { log.push_back("careful cancelled"); };
  careful->addTouchListener(withCancel, false);
  touchDown(5, 5);
  frames(1);
  director().replaceScene(Scene::create(), 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"board began", "careful cancelled"}));
  touchUp(5, 5);
  advance(0.5);
  // Lifting the finger afterwards adds nothing, so the two entries from before remain the whole
  // log.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputTest, AListenerAddedWhileAnEventIsDeliveredWaitsForTheNextOne) {
  Node* top = Node::create();
  Node* below = Node::create();
  scene()->addChild(below, 1);
  scene()->addChild(top, 2);
  below->addKeyListener([&](int) { log.push_back("below key"); });
  TouchHandlers lower;
  lower.began = [&](Touch&) {
    log.push_back("below began");
    return false;
  };
  below->addTouchListener(lower, false);
  bool added = false;
  top->addKeyListener([&](int) {
    log.push_back("top key");
    // True from the second key press on, so the extra listeners are added once. Without this, the
    // second back press would add another pair.
    if (std::exchange(added, true)) return;
    below->addKeyListener([&](int) { log.push_back("below new key"); });
    TouchHandlers late;
    late.began = [&](Touch&) {
      log.push_back("below new began");
      return false;
    };
    below->addTouchListener(late, false);
  });
  TouchHandlers upper;
  upper.began = [&](Touch&) {
    log.push_back("top began");
    // Added during a touch, so the next key press is the first event it can hear.
    below->addKeyListener([&](int) { log.push_back("below newest key"); });
    return false;
  };
  top->addTouchListener(upper, false);

  pressBack();
  // The node below had not been reached when its new listener was added, and still that listener
  // stays silent for this press.
  EXPECT_EQ(log, (std::vector<std::string>{"top key", "below key"}));
  log.clear();
  tap(1, 1);
  pressBack();
  // Within one node the key listeners run in the order they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "below began", "below new began", "top key", "below key",
                                           "below new key", "below newest key"}));
}

}  // namespace
