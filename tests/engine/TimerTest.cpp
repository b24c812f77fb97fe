/*
 * Pins down when node timers fire, by arming them and stepping frames by hand. A timer is known by
 * its name on its node, so arming a pending name again changes the existing entry instead of
 * adding a second one. Time moves only when a test steps frames, so the number of runs can be
 * worked out from the interval.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;

class TimerTest : public testing_support::EngineFixture {
 protected:
  // Created on first use and then reused, so timers armed through it in one test share a node. The
  // scene holds it as a child; the pointer here takes no reference.
  Node* node() {
    if (!node_) {
      node_ = Node::create();
      scene()->addChild(node_);
    }
    return node_;
  }
  std::vector<std::string> log;

 private:
  Node* node_ = nullptr;
};

TEST_F(TimerTest, RepeatingTimerKeepsItsRateAndCatchesUpAfterALongFrame) {
  int fires = 0;
  node()->schedule("tick", [&](float) { ++fires; }, 0.02f);
  advance(1.0);  // 60 frames of 1/60 s
  // 1 s / 0.02 s = 50. Rounding the interval up to whole frames would give a run every second
  // frame, 30 in all.
  EXPECT_EQ(fires, 50);

  fires = 0;
  director().mainLoop(0.1f);  // one long frame owes five runs
  EXPECT_EQ(fires, 5);
}

TEST_F(TimerTest, OneShotFiresOnceAfterItsDelayAndNeverInTheArmingCall) {
  int fires = 0;
  node()->scheduleOnce("once", [&](float) { ++fires; }, 0.5f);
  EXPECT_EQ(fires, 0);
  EXPECT_TRUE(node()->isScheduled("once"));
  advance(0.49);
  EXPECT_EQ(fires, 0);
  advanceUntil(0.1, [&] { return fires > 0; });
  // A timer fires only when a frame is stepped, so it may be up to 1/60 s late.
  EXPECT_NEAR(now(), 0.5, 1.0 / 60 + 1e-6);
  advance(2);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(node()->isScheduled("once"));

  node()->scheduleOnce("zero", [&](float) { ++fires; }, 0);
  // Still 1: a zero delay waits for the next frame and does not run inside the call.
  EXPECT_EQ(fires, 1);
  frames(1);
  EXPECT_EQ(fires, 2);
}

TEST_F(TimerTest, TimersDueInTheSameFrameFireInTheOrderTheyWereFirstArmed) {
  Node* other = Node::create();
  scene()->addChild(other);
  node()->schedule("b", [&](float) { log.push_back("node b"); }, 0.1f);
  other->schedule("a", [&](float) { log.push_back("other a"); }, 0.1f);
  node()->schedule("c", [&](float) { log.push_back("node c"); }, 0.1f);
  // Re-arming does not move a timer in the order.
  node()->schedule("b", [&](float) { log.push_back("node b"); }, 0.1f);
  advanceUntil(0.2, [&] { return !log.empty(); });
  EXPECT_EQ(log, (std::vector<std::string>{"node b", "other a", "node c"}));
}

TEST_F(TimerTest, ReArmingAPendingOneShotKeepsItsFirstFireTime) {
  int fires = 0;
  double firedAt = 0;
  auto callback = [&](float) {
    ++fires;
    firedAt = now();
  };
  node()->scheduleOnce("SetStartDrop", callback, 0.5f);
  advance(0.3);
  // Restarting the delay at 0.3 s would move the run to 0.8 s; it stays at 0.5 s.
  node()->scheduleOnce("SetStartDrop", callback, 0.5f);  // from a second place
  advance(1.0);
  EXPECT_EQ(fires, 1);
  EXPECT_NEAR(firedAt, 0.5, 1.0 / 60 + 1e-6);

  // Cancelling first gives a fresh delay.
  node()->scheduleOnce("SetStartDrop", callback, 0.5f);
  advance(0.3);
  node()->unschedule("SetStartDrop");
  node()->scheduleOnce("SetStartDrop", callback, 0.5f);
  double rearmed = now();
  advance(1.0);
  EXPECT_EQ(fires, 2);
  EXPECT_NEAR(firedAt - rearmed, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(TimerTest, ARepeatingTimerArmedAgainOnceStaysRepeating) {
  int fires = 0;
  node()->schedule("Switch_Check_Blank", [&](float) { ++fires; }, 3.0f);
  advance(1.0);
  node()->scheduleOnce("Switch_Check_Blank", [&](float) { ++fires; }, 3.0f);
  advance(9.01);
  // Runs at 3, 6 and 9 s: arming at 1.0 s neither restarts the count nor turns the timer into a
  // one-shot.
  EXPECT_EQ(fires, 3);
  EXPECT_TRUE(node()->isScheduled("Switch_Check_Blank"));
}

TEST_F(TimerTest, ReArmingARepeatingTimerKeepsItsElapsedTimeAndTakesTheNewInterval) {
  std::vector<double> ticks;
  auto tick = [&](float) { ticks.push_back(now()); };
  advance(1.7);
  node()->schedule("ActionZhuFireFly", tick, 1.7f);  // armed at 1.7 s: ticks at 3.4, 5.1, 6.8
  advance(1.3);
  node()->schedule("ActionZhuFireFly", tick, 1.7f);  // armed again at 3.0 s
  advance(4.0);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0], 3.4, 0.02);
  EXPECT_NEAR(ticks[1], 5.1, 0.02);
  EXPECT_NEAR(ticks[2], 6.8, 0.02);

  // A shorter interval applies from the next run on.
  int fast = 0;
  node()->schedule("Check_Blank_Data", [&](float) { ++fast; }, 0.07f);
  advance(0.7);
  EXPECT_EQ(fast, 10);
  node()->schedule("Check_Blank_Data", [&](float) { ++fast; }, 0.04f);
  advance(0.4);
  // 0.7 / 0.07 gives the first 10 runs and 0.4 / 0.04 another 10.
  EXPECT_EQ(fast, 20);
}

TEST_F(TimerTest, ATimerCanCancelOrReArmItselfFromItsOwnCallback) {
  int fires = 0;
  node()->schedule("poll", [&](float) {
    if (++fires == 3) node()->unschedule("poll");
  }, 0.1f);
  advance(1.0);
  EXPECT_EQ(fires, 3);

  int chained = 0;
  // The lambda refers to itself through this variable, which must therefore outlive the frames
  // stepped below. The one-shot no longer counts as pending while its callback runs, so arming the
  // same name there starts a new delay.
  std::function<void(float)> again = [&](float) {
    if (++chained < 4) node()->scheduleOnce("chain", again, 0.1f);
  };
  node()->scheduleOnce("chain", again, 0.1f);
  advance(1.0);
  EXPECT_EQ(chained, 4);
}

TEST_F(TimerTest, ActionsStepBeforeTimersInAFrame) {
  // Both fall due after 0.26 s, so they land in one frame and the log shows the order inside it.
  node()->runAction(engine::Sequence::create(engine::DelayTime::create(0.26f),
                                             engine::CallFunc::create([&] { log.push_back("action"); })));
  node()->scheduleOnce("timer", [&](float) { log.push_back("timer"); }, 0.26f);
  advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "timer"}));
}

TEST_F(TimerTest, TimersWaitWhileTheirNodeIsOutsideTheRunningSceneAndDieWithCleanup) {
  Node* loose = Node::create();
  // Held by the test so that the node survives its time outside the tree.
  loose->retain();
  int fires = 0;
  loose->schedule("t", [&](float) { ++fires; }, 0.1f);
  advance(0.5);
  EXPECT_EQ(fires, 0);
  scene()->addChild(loose);
  advance(0.5);
  // 0.5 / 0.1 = 5: the half second spent outside the scene is not made up.
  EXPECT_EQ(fires, 5);

  loose->removeFromParentAndCleanup(false);
  advance(0.5);
  EXPECT_EQ(fires, 5);
  // Removal without cleanup only suspends the timer; the plain removal below drops it.
  EXPECT_TRUE(loose->isScheduled("t"));
  scene()->addChild(loose);
  loose->removeFromParent();
  EXPECT_FALSE(loose->isScheduled("t"));
  loose->release();
}

TEST_F(TimerTest, StoppingTheFrameLoopHoldsEveryTimer) {
  int fires = 0;
  node()->schedule("t", [&](float) { ++fires; }, 0.1f);
  director().stopAnimation();
  advance(1.0);
  EXPECT_EQ(fires, 0);
  director().startAnimation();
  advance(1.0);
  EXPECT_EQ(fires, 10);
}

TEST_F(TimerTest, TimersAndRepeatedActionsKeepTheirNominalRateOverLongRunsAndLongFrames) {
  // Ten minutes of frames, then one frame of 5 s.
  struct Case {
    float interval;
    int inTenMinutes;
    int inFiveSeconds;
  };
  // 600 s / 0.07 s = 8571 and 5 s / 0.07 s = 71. An interval of 0 means one run per frame, hence
  // 36000 for as many frames but just 1 for the long frame.
  const Case cases[] = {{0.02f, 30000, 250}, {0.07f, 8571, 71}, {1.0f / 60, 36000, 300}, {0, 36000, 1}};
  std::vector<int> fires(std::size(cases), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    node()->schedule("t" + std::to_string(i), [&fires, i](float) { ++fires[i]; }, cases[i].interval);
  int laps = 0;
  node()->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.02f), engine::CallFunc::create([&] { ++laps; }))));
  frames(36000);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(fires[i], cases[i].inTenMinutes, 1) << cases[i].interval;
    fires[i] = 0;
  }
  EXPECT_NEAR(laps, 30000, 1);
  double before = now();
  director().mainLoop(5.0f);
  EXPECT_DOUBLE_EQ(now() - before, 5.0);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(fires[i], cases[i].inFiveSeconds, 1) << cases[i].interval;
}

}  // namespace
