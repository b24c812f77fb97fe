/*
 * Runs actions on nodes of a test scene and checks positions, opacity, callbacks and running
 * counts at chosen moments. Time moves only when a test calls advance with seconds, frames with a
 * count or the director's main loop, so whatever is checked before such a call shows what
 * runAction does by itself. Where the order of events matters, Probe actions and call-functions
 * write into one log that is compared with the expected order. Actions or nodes that a test uses
 * beyond their run or outside the scene are held in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Records what the engine asks of an action.
class Probe : public ActionInterval {
 public:
  static Probe* create(std::string name, float duration, std::vector<std::string>* log) {
    // The engine:: prefix is needed, since a plain create would find this class's own function
    // first.
    return engine::create<Probe>(std::move(name), duration, log);
  }
  // The log is borrowed, not owned, and even stop writes to it, so it has to outlive the probe and
  // its clones.
  bool init(std::string name, float duration, std::vector<std::string>* log) {
    name_ = std::move(name);
    log_ = log;
    return initWithDuration(duration);
  }
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    log_->push_back(name_ + " start");
  }
  void update(float t) override {
    // Logged on each update that reaches 1, so an action finished twice would show two ends.
    if (t >= 1) log_->push_back(name_ + " end");
    lastT = t;
    lowestT = std::min(lowestT, t);
  }
  void stop() override { log_->push_back(name_ + " stop"); }
  // The copy shares the name and the log, but its recorded fractions start afresh.
  Action* clone() const override { return create(name_, getDuration(), log_); }
  float lastT = -1;
  // Starts above 1 so that the first update always replaces it; lastT starts at -1, which is no
  // valid fraction either.
  float lowestT = 2;

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

class ActionTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // Has to come first, as scene() is used right after it.
    EngineFixture::SetUp();
    node = Node::create();
    scene()->addChild(node);
  }
  Node* node = nullptr;
  std::vector<std::string> log;
};

TEST_F(ActionTest, ASequenceStopsEachStepBeforeTheNextAndRunsInstantStepsTogether) {
  node->runAction(Sequence::create(Probe::create("a", 0.1f, &log), CallFunc::create([&] { log.push_back("call 1"); }),
                                   CallFunc::create([&] { log.push_back("call 2"); }), Probe::create("b", 0.1f, &log)));
  advance(0.5);
  // The whole list is compared, so this pins three things at once: a is stopped before the first
  // call, the calls keep their order, and b starts only after both.
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "a stop", "call 1", "call 2", "b start", "b end",
                                           "b stop"}));
}

TEST_F(ActionTest, RepeatForeverRestartsItsActionWithoutStoppingIt) {
  Probe* probe = Probe::create("p", 0.25f, &log);
  node->runAction(RepeatForever::create(probe));
  advance(0.9);
  // Starts fall at 0, 0.25, 0.5 and 0.75 s, which makes four within 0.9 s.
  EXPECT_EQ(std::count(log.begin(), log.end(), "p start"), 4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p stop"), 0);
  node->stopAllActions();
  // The stop comes once, when the node gives up the action.
  EXPECT_EQ(log.back(), "p stop");
}

TEST_F(ActionTest, ADelayOfZeroOrACallNeverRunsInsideTheCallThatStartsIt) {
  int calls = 0;
  node->runAction(CallFunc::create([&] { ++calls; }));
  node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; })));
  // The caller can rely on finishing its own work before a callback runs, even one with no delay
  // in front of it.
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, ActionsStartedBeforeTheNodeJoinsRunOnceItIsAdded) {
  // No parent holds this node yet, so the RefPtr keeps it alive while time passes.
  RefPtr<Node> loose = Node::create();
  loose->runAction(MoveBy::create(0.5f, {100, 0}));
  advance(1.0);
  // A full second is twice the length of the move, so time outside the scene does not count
  // towards it.
  EXPECT_EQ(loose->getPositionX(), 0);
  scene()->addChild(loose.get());
  advance(1.0);
  EXPECT_FLOAT_EQ(loose->getPositionX(), 100);
}

TEST_F(ActionTest, StackedMovesAndJumpsAddUpAndMoveToEndsExactly) {
  node->setPosition(10, 20);
  node->runAction(MoveBy::create(0.5f, {100, 0}));
  node->runAction(MoveBy::create(0.25f, {0, 40}));
  node->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
  advance(0.25);
  // The start at 20 plus the finished move of 40 gives 60, and the jump adds its height of 30
  // halfway through.
  EXPECT_NEAR(node->getPositionY(), 60 + 30, 0.5);  // half a jump is its top
  advance(0.5);
  EXPECT_FLOAT_EQ(node->getPositionX(), 110);
  // The jump has come back down and leaves only the two moves: 10 + 100 across and 20 + 40 up.
  EXPECT_FLOAT_EQ(node->getPositionY(), 60);

  node->runAction(MoveTo::create(0.3f, {0.1f, 0.7f}));
  advance(0.5);
  // Compared exactly, since a MoveTo has to end on its target itself and not on a sum of rounded
  // steps.
  EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.7f));
}

TEST_F(ActionTest, APositionSetBetweenStepsOfAMoveBySticks) {
  node->runAction(MoveBy::create(1.0f, {0, 100}));
  advance(0.5);
  node->setPositionX(33);
  advance(1.0);
  // The move adds its steps to the position it finds. One that wrote start plus offset would put x
  // back to 0.
  EXPECT_FLOAT_EQ(node->getPositionX(), 33);
  EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

TEST_F(ActionTest, EaseOutWithRateOneIsLinearAndEveryCurveEndsOnItsEnds) {
  Node* eased = Node::create();
  scene()->addChild(eased);
  node->runAction(MoveTo::create(1.0f, {100, 0}));
  eased->runAction(EaseOut::create(MoveTo::create(1.0f, {100, 0}), 1));
  for (int i = 0; i < 5; ++i) {
    advance(0.2);
    EXPECT_FLOAT_EQ(eased->getPositionX(), node->getPositionX());
  }
  // With a rate of 0.5 the exponent is 2, so 0.25 becomes 0.0625.
  EXPECT_FLOAT_EQ(easeValue(EaseCurve::Out, 0.25f, 0.5f), 0.0625f);  // t^(1/rate)
  EXPECT_FLOAT_EQ(easeValue(EaseCurve::In, 0.5f, 2), 0.25f);

  // Goes through the curves by number, so BounceInOut has to stay the last of them; a curve added
  // behind it would not be tested.
  for (int c = 0; c <= static_cast<int>(EaseCurve::BounceInOut); ++c) {
    auto curve = static_cast<EaseCurve>(c);
    EXPECT_EQ(easeValue(curve, 0, 0.3f), 0) << c;
    EXPECT_EQ(easeValue(curve, 1, 0.3f), 1) << c;
  }
  // At half time the curve has reached 1 - 2^-5 = 0.96875.
  EXPECT_NEAR(easeValue(EaseCurve::ExponentialOut, 0.5f, 1), 1 - std::pow(2.0f, -5.0f), 1e-6);
}

TEST_F(ActionTest, FadesEndExactlyOnTheirTargetAndTruncateInBetween) {
  struct Case {
    std::uint8_t from, to;
    float duration;
  };
  // The cases include a fade of a single step, fades in both directions and a length of 0.13 s
  // that does not fall on a whole number of sixtieths.
  for (Case c : {Case{255, 254, 0.3f}, Case{0, 100, 0.2f}, Case{255, 0, 0.13f}, Case{17, 241, 1.1f}}) {
    node->setOpacity(c.from);
    node->runAction(FadeTo::create(c.duration, c.to));
    advance(c.duration / 3);
    std::uint8_t mid = node->getOpacity();
    EXPECT_TRUE(c.to > c.from ? (mid >= c.from && mid <= c.to) : (mid <= c.from && mid >= c.to));
    // A third of the time has already passed, so this runs well beyond the end of the fade.
    advance(c.duration);
    EXPECT_EQ(node->getOpacity(), c.to);
  }
}

TEST_F(ActionTest, RotateToTurnsTheWholeWayFromTheStartTakenModulo360) {
  // The start is 2610 degrees, and 2610 - 7 * 360 = 90.
  node->setRotation(2538 + 36 * 2);  // where a previous spin ended
  node->runAction(RotateTo::create(1.0f, 2538 + 36 * 5));
  frames(1);
  // The turn covers 2718 - 90 = 2628 degrees in one second. A frame of a sixtieth adds about 44,
  // which gives roughly 134, inside both bounds.
  float early = node->getRotation();
  EXPECT_GT(early, 36 * 2 + 18 - 1);  // started from 90 degrees, not from 2610
  EXPECT_LT(early, 360);
  advance(1.0);
  // The target is kept as given, 2718, and is not reduced to 198.
  EXPECT_FLOAT_EQ(node->getRotation(), 2538 + 36 * 5);
}

TEST_F(ActionTest, ActionTagsFindAndStopOneActionAndStopAllStopsTheRest) {
  Action* fall = node->runAction(MoveBy::create(1.0f, {0, -58}));
  fall->setTag(10);
  node->runAction(RotateBy::create(1.0f, 90))->setTag(211);
  node->runAction(ScaleTo::create(1.0f, 2))->setTag(10);
  // Two actions carry tag 10, and the one started first is found.
  EXPECT_EQ(node->getActionByTag(10), fall);
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  // Stops a single match, which leaves the scaling action with the same tag in place.
  node->stopActionByTag(10);
  EXPECT_NE(node->getActionByTag(10), nullptr);  // the second one with tag 10
  EXPECT_NE(node->getActionByTag(10), fall);
  node->stopAllActions();
  EXPECT_EQ(node->getActionByTag(211), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ANodeRemovedInItsOwnCallbackStaysReadableAndItsOtherStepsNeverRun) {
  int tagSeen = 0;
  int after = 0;
  node->setTag(42);
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                     // The callback belongs to an action of the node it removes,
                                     // so the engine has to keep that node until the callback has
                                     // returned.
                                     self->removeFromParent();
                                     tagSeen = self->getTag();  // still valid until the frame ends
                                   }),
                                   CallFunc::create([&] { ++after; })));
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++after; })));
  advance(1.0);
  EXPECT_EQ(tagSeen, 42);
  // Counts two callbacks that must not run: the next step of this sequence and the end of a
  // separate sequence on the same node.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionTest, SpawnRepeatAndSpeedTakeTheirTimes) {
  node->runAction(Spawn::create(MoveBy::create(0.2f, {10, 0}), Sequence::create(DelayTime::create(0.5f),
                                                                                 CallFunc::create([&] {
                                                                                   log.push_back("spawn end");
                                                                                 }))));
  node->runAction(Repeat::create(Probe::create("r", 0.1f, &log), 3));
  // One second at four times the speed takes 0.25 s, so it is over at the first check at 0.27 s.
  node->runAction(Speed::create(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] {
                                                   log.push_back("fast");
                                                 })),
                                4));
  advance(0.27);
  EXPECT_EQ(std::count(log.begin(), log.end(), "fast"), 1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  advance(0.5);
  // Repeat stops its action after each round, where RepeatForever restarts it without a stop.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r stop"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "spawn end"), 1);
}

TEST_F(ActionTest, BezierAndSplineReachTheirEndPoints) {
  node->setPosition(0, 0);
  node->runAction(BezierTo::create(0.5f, {{0, 100}, {100, 100}, {100, 0}}));
  advance(0.25);
  // Halfway, the curve from (0, 0) weighs its four points 1, 3, 3, 1 over 8: x = (300 + 100) / 8 =
  // 50 and y = (300 + 300) / 8 = 75.
  EXPECT_NEAR(node->getPositionX(), 50, 0.5);
  EXPECT_NEAR(node->getPositionY(), 75, 0.5);
  advance(0.5);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));

  node->runAction(CardinalSplineTo::create(0.5f, {{100, 0}, {200, 50}, {300, 0}}, 0.3f));
  advance(0.25);
  // With three points the middle one is passed at half time, whatever the tension.
  EXPECT_NEAR(node->getPositionX(), 200, 0.5);
  EXPECT_NEAR(node->getPositionY(), 50, 0.5);
  advance(0.5);
  EXPECT_EQ(node->getPosition(), Vec2(300, 0));
}

TEST_F(ActionTest, FollowKeepsTheNodeCentredInsideItsBoundary) {
  Node* map = Node::create();
  Node* marker = Node::create();
  scene()->addChild(map);
  map->addChild(marker);
  marker->setPosition(240, 3000);
  map->runAction(Follow::create(marker, Rect(0, 0, 480, 5000)));
  frames(2);
  // The view is 480 by 800, so the marker belongs at (240, 400) and the map moves down by 2600.
  EXPECT_EQ(map->getPosition(), Vec2(0, 400 - 3000));
  marker->setPosition(240, 100);  // near the bottom: clamped
  frames(1);
  // Centring would need 400 - 100 = 300, which would show space below the map, so it stays at 0.
  EXPECT_EQ(map->getPosition(), Vec2(0, 0));
  marker->setPosition(240, 4900);  // near the top: clamped
  frames(1);
  // Centring would need -4500, but the top edge of the map allows no less than -4200.
  EXPECT_EQ(map->getPosition(), Vec2(0, 800 - 5000));
}

TEST_F(ActionTest, AnActionStoppedAndRunAgainDuringTheActionPassStepsOncePerFrame) {
  // A kept action restarted from a call-function in the frame it was stopped
  // (or in the frame it ended) runs once, at its own pace.
  RefPtr<Action> slide = MoveBy::create(1.0f, {60, 0});
  // The RefPtr keeps the action alive between the stop and the new run in the callback below.
  node->runAction(slide.get());
  Node* other = Node::create();
  scene()->addChild(other);
  other->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                      node->stopAction(slide.get());
                                      node->runAction(slide.get());
                                    })));
  advance(0.5);
  EXPECT_NEAR(node->getPositionX(), 30, 0.5);
  advance(0.5);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // Half of the first run gave 30 and half of the restarted run gives 30 more. Two steps per frame
  // would have gone further.
  EXPECT_NEAR(node->getPositionX(), 60, 0.5);
  advance(1.0);
  // The restarted run covers its full 60 from where the node stood at 30.
  EXPECT_NEAR(node->getPositionX(), 90, 0.5);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // A kept action that ended this frame, run again later in the same frame.
  RefPtr<Action> hop = MoveBy::create(0.25f, {0, 10});
  node->runAction(hop.get());
  // The delay is as long as the hop, so the callback runs in the frame in which the hop ends.
  other->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { node->runAction(hop.get()); })));
  advance(0.25);
  EXPECT_NEAR(node->getPositionY(), 10, 0.01);
  frames(8);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // Eight frames of a sixtieth are about 0.13 s of 0.25 s, so just over half of the second hop is
  // done. The seven frames below complete it.
  EXPECT_NEAR(node->getPositionY(), 15, 0.5);
  frames(7);
  EXPECT_NEAR(node->getPositionY(), 20, 0.01);
}

TEST_F(ActionTest, ARunningActionRunOnAnotherNodeMovesThereAndMassStopsLeaveTheRestRunning) {
  RefPtr<Action> slide = MoveBy::create(1.0f, {60, 0});
  node->runAction(slide.get());
  Node* other = Node::create();
  scene()->addChild(other);
  // The same action cannot run on two nodes, so this takes it away from the first, as the two
  // counts below show.
  other->runAction(slide.get());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
  advance(1.0);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_NEAR(other->getPositionX(), 60, 0.01);

  // Most of a screen's nodes leave between two frames; every tenth stays and
  // its two actions go on, their tags found as before.
  std::vector<Node*> nodes;
  for (int i = 0; i < 1000; ++i) {
    nodes.push_back(Node::create());
    scene()->addChild(nodes.back());
    nodes.back()->runAction(MoveBy::create(1.0f, {10, 0}))->setTag(1);
    nodes.back()->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)))->setTag(2);
  }
  frames(1);
  for (int i = 0; i < 1000; ++i)
    if (i % 10 != 0) nodes[i]->removeFromParent();
  advance(1.0);
  // Visits only the nodes that stayed; the others have left the scene, and the plain pointers to
  // them are not used again.
  for (int i = 0; i < 1000; i += 10) {
    // The move has ended after its second, so only the endless rotation with tag 2 is left.
    ASSERT_EQ(nodes[i]->getNumberOfRunningActions(), 1u) << i;
    EXPECT_NE(nodes[i]->getActionByTag(2), nullptr);
    EXPECT_NEAR(nodes[i]->getPositionX(), 10, 0.01) << i;
  }
}

TEST_F(ActionTest, EveryStepOfASequenceOrARepeatSeesAFractionInZeroToOne) {
  // A frame ending a hair before a step's end finishes that step; the next
  // one starts at 0, never a little below.
  RefPtr<Probe> b = Probe::create("b", 0.05f, &log);
  node->runAction(Sequence::create(Probe::create("a", 0.05f, &log), b.get()));
  RefPtr<Probe> r = Probe::create("r", 0.05f, &log);
  Node* other = Node::create();
  scene()->addChild(other);
  other->runAction(Repeat::create(r.get(), 2));
  // One frame ends 0.4 microseconds before both 0.05 s steps do, close enough to count as their
  // end. The time passed on to the next step would then be slightly below zero, which lowestT
  // would show.
  director().mainLoop(0.05f - 4e-7f);
  // The repeat's probe starts before a, although the sequence was run first.
  EXPECT_EQ(log, (std::vector<std::string>{"r start", "a start", "a end", "a stop", "b start", "r end", "r stop",
                                           "r start"}));
  EXPECT_GE(b->lowestT, 0);
  EXPECT_GE(r->lowestT, 0);
  advance(0.1);
  EXPECT_FLOAT_EQ(b->lastT, 1);
  EXPECT_FLOAT_EQ(r->lastT, 1);
}

TEST_F(ActionTest, ZeroAndNegativeDurationsEndExactlyOnTheFirstFrame) {
  struct Case {
    const char* what;
    FiniteTimeAction* action;
  };
  node->setOpacity(200);
  const Case cases[] = {
      {"fade of 0 s", FadeTo::create(0, 17)},
      {"fade of -1 s", FadeTo::create(-1, 17)},
      {"move of -0.5 s", MoveBy::create(-0.5f, {7, 0})},
      {"scale of 0 s", ScaleTo::create(0, 3)},
  };
  // The node holds the actions from here on; the table has only plain pointers, so it is not used
  // after the frame that ends them.
  for (const Case& c : cases) node->runAction(c.action);
  int calls = 0;
  node->runAction(Sequence::create(DelayTime::create(-2), CallFunc::create([&] { ++calls; })));
  // Negative lengths are raised to 0 when the action is made, before any frame has run.
  for (const Case& c : cases) EXPECT_EQ(c.action->getDuration(), 0) << c.what;
  EXPECT_EQ(calls, 0);
  // Even an action without length leaves the node alone until the next frame.
  EXPECT_EQ(node->getOpacity(), 200);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getOpacity(), 17);
  EXPECT_EQ(node->getPositionX(), 7);
  EXPECT_EQ(node->getScale(), 3);
  // Reaching the end value and leaving the node happen in the same frame.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
