/*
 * Checks how a level's targets are set up, counted down and met, on a level that is really
 * started. A target string in the level record becomes counters, icons and the data read by the
 * popups; nodes handed to TargetUpdate then lower a counter, and the arrival that settles the
 * matter arms the delayed CheckTargetOver. The tests call the scene's methods and set its fields
 * directly, so play() must have succeeded before layer is touched. Time moves only through the
 * fixture, which lets the tests ask how far away a scheduled check is and then step past it.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

// Comes to about 715.71. The icon points keep the fraction, while the position handed to the
// popups is expected as 715, so the two can't share one constant.
constexpr float kIconY = 800.0f * 6 / 7 + 30;

class TargetsTest : public PlayFixture {
 protected:
  // Gives null for a slot without an icon, which is what the score level is tested for.
  engine::Node* icon(int slot) const { return layer->getChildByTag(BoardTag::TargetIcon + slot); }
  // A node arriving at the icon of a slot, as the flights leave it.
  engine::Node* arrive(int slot) {
    engine::Sprite* node = engine::Sprite::create("Fruit1.png");
    // The position is the only thing that differs between slots here, so it must be set before
    // TargetUpdate, which receives nothing but the node and has to find the slot from it.
    node->setPosition(layer->targets.targetIconPoints[slot]);
    layer->addChild(node, 3);
    layer->TargetUpdate(node);
    return node;
  }
  // A slot without a label gives an empty string, so a comparison fails cleanly instead of
  // dereferencing null.
  std::string labelText(int slot) const {
    engine::Label* label = layer->level.levelHud->getTargetLabel(slot);
    return label ? label->getString() : std::string();
  }
};

TEST_F(TargetsTest, TargetsAreSetUpFromTheLevelRecordAndHandedToThePopups) {
  // The string is read as pairs of code and count: 30 of code 1, then 10 of code 20. The board has
  // only two 2/1 cells, so the second count falls from 10 to 2.
  ASSERT_TRUE(play(level(board({"1 1 1", "2/1 2/1 2"}), "1,30,20,10")));
  const TargetFields& targets = layer->targets;
  // The ice target is capped by the two covers the board holds.
  EXPECT_EQ(targets.targetLeft[0], 30);
  EXPECT_EQ(targets.targetLeft[1], 2);
  // Index 3 is the count of the second pair. The cap is written back to the record too, so that it
  // agrees with the counter.
  EXPECT_EQ(layer->record.targetList[3], 2);
  EXPECT_EQ(targets.targetIconPoints[0], engine::Vec2(54, kIconY));
  EXPECT_EQ(targets.targetIconPoints[1], engine::Vec2(124, kIconY));
  ASSERT_NE(icon(0), nullptr);
  ASSERT_NE(icon(1), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(icon(0))->getPictureName(), "Fruit1.png");
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(icon(1))->getPictureName(), "ice_cube.png");
  EXPECT_EQ(icon(0)->getPosition(), engine::Vec2(54, kIconY));
  // The introduction has shown them by now.
  EXPECT_FLOAT_EQ(icon(0)->getScale(), 0.8f);
  ASSERT_NE(targets.targetBar, nullptr);
  EXPECT_EQ(targets.targetBar->getPosition(), engine::Vec2(240, 722));
  ASSERT_NE(targets.energyCircle, nullptr);
  EXPECT_EQ(targets.energyCircle->getParent(), targets.targetBar);
  ASSERT_NE(targets.energyGlow, nullptr);
  EXPECT_EQ(targets.energyGlow->getOpacity(), 0);

  // The popups must see the capped count 2 as their starting count, not the 10 that the level
  // asked for.
  const LevelData data = GlobalData::instance().GetCurrentLevelData();
  EXPECT_EQ(data.scoreMode, 0);
  EXPECT_EQ(data.targetCount, 2);
  EXPECT_EQ(data.targetCodes[1], 20);
  EXPECT_EQ(data.targetStartCounts[0], 30);
  EXPECT_EQ(data.targetStartCounts[1], 2);
  EXPECT_EQ(data.targetIconPos[1].x, 124);
  EXPECT_EQ(data.targetIconPos[1].y, 715);
}

TEST_F(TargetsTest, AScoreLevelHasItsGoalAndNoIcon) {
  // A single number without a code makes a score level: the goal goes into slot 0 and still counts
  // as one target, though no icon is built for it.
  ASSERT_TRUE(play(level(board({"1 1 1"}), "1500")));
  EXPECT_EQ(layer->targets.targetLeft[0], 1500);
  EXPECT_EQ(layer->targets.targetIconPoints[0], engine::Vec2(90, kIconY));
  EXPECT_EQ(icon(0), nullptr);
  const LevelData data = GlobalData::instance().GetCurrentLevelData();
  EXPECT_EQ(data.scoreMode, 1);
  EXPECT_EQ(data.targetCount, 1);
  EXPECT_EQ(data.targetStartCounts[0], 1500);
  EXPECT_EQ(data.targetIconPos[0].x, 90);
}

TEST_F(TargetsTest, EachArrivalLowersItsSlotAndTheLastStartsTheWinCheck) {
  // Slot 0 needs two of code 1 and slot 1 needs one of code 2, so slot 1 can be met while slot 0
  // is still open.
  ASSERT_TRUE(play(level(board({"1 1 1"}), "1,2,2,1")));
  engine::Node* first = arrive(1);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(layer->targets.targetLeft[1], 0);
  EXPECT_EQ(layer->targets.targetLeft[0], 2);
  // -1 means that nothing is scheduled: slot 0 still lacks two.
  EXPECT_EQ(dueIn("CheckTargetOver"), -1);
  arrive(0);
  EXPECT_EQ(labelText(0), "1");
  // Arrivals at a slot already met change nothing.
  arrive(1);
  EXPECT_EQ(layer->targets.targetLeft[1], 0);
  EXPECT_EQ(dueIn("CheckTargetOver"), -1);
  arrive(0);
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  EXPECT_NEAR(dueIn("CheckTargetOver"), 1.5, 1e-3);
}

TEST_F(TargetsTest, MeetingTheLastTargetUnderTheContinueOfferClosesItAndTakesTheLossBack) {
  ASSERT_TRUE(play(level(board({"1 1 1"}), "1,1")));
  // Held here, so that it can be looked at once it has gone.
  engine::RefPtr<engine::Layer> offer(engine::Layer::create());
  // A plain layer is enough to act as the offer, because it is recognised without its own class;
  // it is added at depth 5 with tag 102.
  layer->addChild(offer.get(), 5, 102);
  // These settings and the timer below put a loss in progress by hand. The arrival has to undo the
  // count, the fail type and the timer together, or the level could still be lost after its target
  // was met.
  layer->end.continueCount = 2;
  layer->end.endHandled = 1;
  GlobalData::instance().SetFailType(1);
  layer->armOnce("MovesZeroToOver", &BlastPlayingScene::MovesZeroToOver, 1);
  arrive(0);
  EXPECT_EQ(layer->end.continueCount, 0);
  EXPECT_EQ(GlobalData::instance().GetFailType(), 0);
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
  EXPECT_NEAR(dueIn("CheckTargetOver"), 1.5, 1e-3);
  // The offer leaves a moment after the arrival rather than within the call, so its parent is
  // looked at only now.
  advance(0.25);
  EXPECT_EQ(offer->getParent(), nullptr);
  // 0.25 + 1.3 = 1.55 s after the arrival, just past the check due at 1.5 s.
  advance(1.3);
  EXPECT_EQ(layer->end.levelOver, 1);
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
}

TEST_F(TargetsTest, OnlyTheLastKeyToArrivePlaysTheEffectAndChecksForTheWin) {
  ASSERT_TRUE(play(level(board({"1 1 1"}), "15,3")));
  engine::Armature* effect = layer->level.targetEffectArmature;
  ASSERT_NE(effect, nullptr);
  // Two keys are declared in the air by hand, so the first arrival leaves one on its way and must
  // stay quiet.
  layer->targets.keysFlying = 2;
  arrive(0);
  EXPECT_EQ(layer->targets.keysFlying, 1);
  // Still parked outside the screen, as no effect has been played.
  EXPECT_EQ(effect->getPosition(), engine::Vec2(-100, -100));
  EXPECT_EQ(dueIn("CheckTargetOver"), -1);
  arrive(0);
  EXPECT_EQ(layer->targets.keysFlying, 0);
  EXPECT_EQ(effect->getPosition(), layer->targets.targetIconPoints[0]);
  // Two of the three keys have arrived, so one is still wanted. The check is armed all the same,
  // because it depends on no key being left in the air, and it comes after 0.4 s instead of 1.5 s.
  EXPECT_NEAR(dueIn("CheckTargetOver"), 0.4, 1e-3);
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 3);  // the introduction's and the two keys'
}

TEST_F(TargetsTest, TheLastGemStopsBoxesFromComing) {
  Record record = level(board({"1 1 1"}), "-14,1");
  record.push_back({"Box", "5,5,5"});
  record.push_back({"RadishBox", "7,7,7"});
  ASSERT_TRUE(play(record));
  // Shows that the rates were loaded, so the zeros below come from the arrival.
  EXPECT_EQ(layer->record.levelData.boxRates[0], 5);
  arrive(0);
  EXPECT_EQ(layer->record.levelData.boxRates, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(layer->record.levelData.radishBoxRates, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(TargetsTest, AFreedBlueMonsterShrinksAwayAtItsIcon) {
  ASSERT_TRUE(play(level(board({"1 1 1"}), "16,2")));
  // The reference keeps the node alive after it leaves the layer, so its parent can still be asked
  // for. The counter drops at once, but the node stays for its shrinking.
  engine::RefPtr<engine::Node> monster(arrive(0));
  EXPECT_EQ(layer->targets.targetLeft[0], 1);
  ASSERT_EQ(monster->getParent(), static_cast<engine::Node*>(layer));
  advance(0.4);
  EXPECT_EQ(monster->getParent(), nullptr);
}

TEST_F(TargetsTest, AFlightAlongTheCurveTakesThePendingLossBack) {
  ASSERT_TRUE(play(level(board({"1 1 1"}), "15,1")));
  layer->armOnce("MovesZeroToOver", &BlastPlayingScene::MovesZeroToOver, 1);
  layer->end.endHandled = 1;
  engine::RefPtr<engine::Sprite> key(engine::Sprite::create("Game_Key_Gold.png"));
  layer->addChild(key.get(), 1);
  layer->TheCutFlyToTarget(key.get(), 1, 0);
  // The loss waits for the key: the end check looks once it has had time to land.
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
  EXPECT_TRUE(layer->end.lossOnHold);
  EXPECT_NEAR(dueIn("CheckTargetOver"), 1.7, 1e-3);
  EXPECT_EQ(effectCount("Music/KeyDrop.mp3"), 1);
  advance(0.5 + 1.7 + 0.1);
  EXPECT_EQ(key->getParent(), nullptr);
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  // The landing has brought the counter to 0, so the check that follows ends the level as won and
  // lifts the hold on the loss.
  advance(1.5);
  EXPECT_EQ(layer->end.levelOver, 1);
  EXPECT_FALSE(layer->end.lossOnHold);
}

}  // namespace
}  // namespace play_testing
