/*
 * Plays the Blink animation and checks the events it reports, the pictures it draws, and how both
 * follow playing, pausing, stopping and removal. Frames are stepped by hand; a callback stores
 * each event with the current time, and most expectations compare the list as text in frame
 * numbers. A movement's time counts from the play call, but its start event comes with the next
 * frame, so ends and cycles are worked out from the frame of the play.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/core/IntervalActions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

struct Event {
  MovementEventType type;
  std::string movement;
  double time;
};

std::string describe(const std::vector<Event>& events) {
  std::string text;
  for (const Event& e : events) {
    const char* type = e.type == MovementEventType::Start      ? "start"
                       : e.type == MovementEventType::Complete ? "complete"
                                                               : "loop";
    text += std::string(type) + " " + e.movement + " @" + std::to_string(static_cast<int>(e.time * 60 + 0.5)) + "\n";
  }
  return text;
}

// "Blink" movements: 0 "chuxian" 0.5 s once, 1 "daiji" 0.25 s looping, 2 "xiaoshi" 0.3 s once.
class ArmatureTest : public testing_support::AnimFixture {
 protected:
  void SetUp() override {
    AnimFixture::SetUp();
    ASSERT_TRUE(ArmatureDataManager::instance().registerAnimation("Export/Blink.ExportJson"));
  }

  // An armature in the scene whose events are recorded, with the time in frames.
  Armature* recorded(std::vector<Event>& events, MovementEventCallback also = {}) {
    Armature* armature = Armature::create("Blink");
    armature->getAnimation()->setMovementEventCallback(
        [this, &events, also](Armature* source, MovementEventType type, const std::string& movement) {
          events.push_back({type, movement, now()});
          if (also) also(source, type, movement);
        });
    scene()->addChild(armature);
    return armature;
  }
};

TEST_F(ArmatureTest, AMovementThatDoesNotLoopCompletesOnceAtItsDurationAndStaysCurrent) {
  std::vector<Event> events;
  Armature* byIndex = recorded(events);
  EXPECT_TRUE(byIndex->getAnimation()->playByIndex(0));
  EXPECT_TRUE(events.empty()) << "nothing is reported in the call that plays";
  advance(3);
  // Frames are counted from the play: the start comes with the next frame, the end 0.5 s after the play.
  EXPECT_EQ(describe(events), "start chuxian @1\ncomplete chuxian @30\n");
  EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementName(), "chuxian");
  EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementIndex(), 0);
  EXPECT_TRUE(byIndex->getAnimation()->isComplete());
  EXPECT_FALSE(byIndex->getAnimation()->isPlaying());

  events.clear();
  EXPECT_TRUE(byIndex->getAnimation()->play("xiaoshi"));
  EXPECT_FLOAT_EQ(byIndex->getAnimation()->getCurrentMovement()->blend, 0.2f);
  advance(1);
  // The play comes after 3 s, or 180 frames, so the start falls on 181; 0.3 s is 18 frames, so the
  // end falls on 198.
  EXPECT_EQ(describe(events), "start xiaoshi @181\ncomplete xiaoshi @198\n");
  EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementName(), "xiaoshi");
}

TEST_F(ArmatureTest, ALoopingMovementReportsLoopCompleteEveryCycleAndNeverCompletes) {
  std::vector<Event> events;
  Armature* byName = recorded(events);
  frames(5);
  EXPECT_TRUE(byName->getAnimation()->play("daiji"));
  advance(1);
  // Played at frame 5 with a cycle of 15 frames: 5 + 15 = 20, then 35, 50 and 65.
  EXPECT_EQ(describe(events), "start daiji @6\nloop daiji @20\nloop daiji @35\nloop daiji @50\nloop daiji @65\n");
  EXPECT_TRUE(byName->getAnimation()->isPlaying());
  EXPECT_EQ(byName->getAnimation()->getCurrentMovementName(), "daiji");

  // A long frame reports every cycle it covers.
  events.clear();
  director().mainLoop(0.6f);
  // 0.6 s covers two whole cycles of 0.25 s and leaves 0.1 s of a third.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ArmatureTest, ACallbackCanPlayTheNextMovementOrRemoveTheArmature) {
  std::vector<Event> events;
  // Back to the idle loop whenever something completes.
  Armature* mascot = recorded(events, [](Armature* armature, MovementEventType type, const std::string&) {
    // The idle movement loops and never reports Complete, so this does not trigger itself again.
    if (type == MovementEventType::Complete) armature->getAnimation()->playByIndex(1);
  });
  std::vector<Event> praiseEvents;
  // The reference keeps the armature alive after it leaves the scene, so that its parent can still
  // be checked.
  RefPtr<Armature> praise = recorded(praiseEvents, [](Armature* armature, MovementEventType type, const std::string&) {
    if (type == MovementEventType::Complete) armature->removeFromParent();
  });
  mascot->getAnimation()->playByIndex(2);
  praise->getAnimation()->playByIndex(0);
  advance(0.6);
  // The idle loop is played inside the completion at 18, so it starts on 19 and its first cycle
  // ends at 18 + 15 = 33.
  EXPECT_EQ(describe(events), "start xiaoshi @1\ncomplete xiaoshi @18\nstart daiji @19\nloop daiji @33\n");
  EXPECT_EQ(praise->getParent(), nullptr);
  EXPECT_EQ(describe(praiseEvents), "start chuxian @1\ncomplete chuxian @30\n");
  advance(1);
  EXPECT_EQ(praiseEvents.size(), 2u) << "a removed armature reports nothing more";
}

TEST_F(ArmatureTest, AnUnknownMovementChangesNothing) {
  std::vector<Event> events;
  Armature* armature = recorded(events);
  armature->getAnimation()->play("daiji");
  testing_support::LogCapture log;
  EXPECT_FALSE(armature->getAnimation()->play("Animation3"));
  EXPECT_FALSE(armature->getAnimation()->playByIndex(3));
  EXPECT_FALSE(armature->getAnimation()->playByIndex(-1));
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementName(), "daiji");
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
  EXPECT_EQ(log.count("Blink has no movement"), 3u);
}

TEST_F(ArmatureTest, PauseHoldsTheClockAndStopEndsTheMovementWithoutCompleting) {
  std::vector<Event> events;
  Armature* paused = recorded(events);
  paused->getAnimation()->playByIndex(0);
  advance(0.25);
  paused->getAnimation()->pause();
  EXPECT_FALSE(paused->getAnimation()->isPlaying());
  advance(1);
  paused->getAnimation()->resume();
  advance(1);
  // 15 frames played, 60 held and 15 left to play make 90.
  EXPECT_EQ(describe(events), "start chuxian @1\ncomplete chuxian @90\n");

  events.clear();
  paused->getAnimation()->play("chuxian");
  advance(0.25);
  paused->getAnimation()->stop();
  // Resuming undoes a pause but not a stop: nothing more is reported, and the movement stays
  // current without being complete.
  paused->getAnimation()->resume();
  advance(1);
  // 15 + 60 + 60 = 135 frames passed before this play.
  EXPECT_EQ(describe(events), "start chuxian @136\n");
  EXPECT_EQ(paused->getAnimation()->getCurrentMovementName(), "chuxian");
  EXPECT_FALSE(paused->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, AnArmatureRunsWhereverItIsInTheTreeAndOnlyThere) {
  std::vector<Event> events;
  RefPtr<Armature> armature = Armature::create("Blink");
  armature->getAnimation()->setMovementEventCallback(
      [&](Armature*, MovementEventType type, const std::string& movement) {
        events.push_back({type, movement, now()});
      });
  armature->getAnimation()->playByIndex(0);
  frames(10);
  EXPECT_TRUE(events.empty()) << "not in the running scene yet";

  Sprite* piece = Sprite::create("Export/Blink0.png");
  ASSERT_NE(piece, nullptr);
  piece->addChild(armature.get());
  scene()->addChild(piece);
  armature->runAction(MoveBy::create(0.5f, {10, 0}));
  advance(1);
  // The ten frames outside the scene use up none of the movement: it starts on 11 and ends at 10 +
  // 30 = 40.
  EXPECT_EQ(describe(events), "start chuxian @11\ncomplete chuxian @40\n");
  EXPECT_EQ(armature->getPositionX(), 10);
}

TEST_F(ArmatureTest, FramesAreShownInTurnAndATweenMovesItsPicture) {
  Armature* armature = Armature::create("Blink");
  armature->setPosition(100, 200);
  scene()->addChild(armature);
  EXPECT_TRUE(drawNow().empty()) << "nothing is shown before a movement plays";

  armature->getAnimation()->playByIndex(0);
  frames(1);
  std::vector<testing_support::DrawCall> calls = drawNow();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].texture.ends_with("Export/Blink0.png"));
  EXPECT_EQ(calls[0].source, Rect(0, 0, 32, 32));
  EXPECT_EQ(centreOf(calls[0]), Vec2(100, 200)) << "drawn centred on the default anchor";
  // With the frame stepped above, 16 of the movement's 30 frames have now passed.
  advance(0.25);  // the second half of the movement shows the second frame
  EXPECT_EQ(drawNow().at(0).source, Rect(32, 0, 32, 32));
  advance(1);
  EXPECT_EQ(drawNow().at(0).source, Rect(32, 0, 32, 32)) << "a completed movement keeps its last frame";

  // Half-way through the tween: scale 1.5, opacity 155, 5 points to the right, turned by 45 degrees.
  armature->getAnimation()->play("daiji");
  // The movement lasts 0.25 s, so one step of 0.125 s lands on the middle of its tween.
  director().mainLoop(0.125f);
  calls = drawNow();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(centreOf(calls[0]).x, 105, 1e-3);
  EXPECT_NEAR(calls[0].area(), 32 * 32 * 1.5 * 1.5, 0.5);
  EXPECT_NEAR(calls[0].tint.a, 155, 1);
  EXPECT_NEAR(calls[0].corners[0].y, calls[0].corners[2].y, 1e-3) << "opposite corners level after a 45-degree turn";
}

TEST_F(ArmatureTest, OpacityColourBlendAndFlipApplyLikeASprite) {
  Armature* armature = Armature::create("Blink");
  armature->setPosition(100, 200);
  armature->setAnchorPoint({0, 0.5f});
  armature->setScale(2);
  armature->setOpacity(160);
  armature->setColor({255, 0, 0});
  armature->setBlendMode(BlendMode::Additive);
  armature->setFlippedX(true);
  scene()->addChild(armature);
  armature->getAnimation()->playByIndex(0);
  frames(1);
  std::vector<testing_support::DrawCall> calls = drawNow();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].tint, (Color4B{255, 0, 0, 160}));
  EXPECT_EQ(calls[0].blend, BlendMode::Additive);
  EXPECT_TRUE(calls[0].flipX);
  // Anchored at its left edge: the 40-point content, doubled, starts at x = 100.
  EXPECT_EQ(centreOf(calls[0]), Vec2(140, 200));
  // The drawn area follows the 32-point picture, doubled to 64, and not the 40-point content size
  // that places it.
  EXPECT_NEAR(calls[0].area(), 64 * 64, 0.5);

  armature->setScale(0);
  armature->setOpacity(0);
  // With no size and no opacity left, no draw call is issued at all.
  EXPECT_TRUE(drawNow().empty());
}

}  // namespace
