/*
 * Drives the in-level display through its update calls and reads back label texts, positions,
 * scales and running actions. The level's values go into the shared GlobalData before the display
 * is created, so a test that needs other stored counts has to set them before it calls buildHud.
 * Animations progress through advance, which is why checks of scales and actions stand on both
 * sides of it. The labels checked belong to one display per test, so later checks in a test build
 * on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

class ShowLevelTimeTest : public LevelSceneFixture {
 protected:
  // A display built for a level with these values in GlobalData.
  ShowLevelTime* buildHud(int moves = 3, int energyAmount = 17, int scoreMode = 0) {
    GlobalData& data = GlobalData::instance();
    LevelData level;
    level.scoreMode = scoreMode;
    level.energyColor = 2;
    level.energyAmount = energyAmount;
    data.setCurrentLevelData(level);
    data.SetLimitMoves(moves);
    ShowLevelTime* hud = ShowLevelTime::create();
    scene()->addChild(hud, 3);
    return hud;
  }

  // Picks the ticks out by picture name among the direct children of the HUD layer; the cast
  // passes over labels and other nodes. The list is a snapshot, so call it again after an update.
  std::vector<engine::Sprite*> ticks(ShowLevelTime* hud) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : hud->getHudLayer()->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == "QX_Game_Tick.png")
        found.push_back(sprite);
    return found;
  }
};

// The rows run in order on one display: from 3 the deltas show 2, 1, 0 and 5, and then 5 - 7 = -2
// is held at 0. Reordering the rows would change both the numbers and the pulses still running.
TEST_F(ShowLevelTimeTest, MovesPulseOnceFromTwoUpAndForEverFromOneDown) {
  struct Step {
    int delta;
    int shown;
    // Read straight after the update, before time passes. A value one higher than
    // actionsAfterOneSecond means that a short pulse has ended in between.
    std::size_t actionsNow;
    std::size_t actionsAfterOneSecond;
  };
  const Step steps[] = {
      {-1, 2, 1, 0},  // one short pulse
      {-1, 1, 1, 1},  // the slow pulse starts and keeps going
      {-1, 0, 1, 1},  // stopped and started afresh
      {+5, 5, 2, 1},  // a continue: a short pulse beside the slow one
      {-7, 0, 1, 1},  // never below 0
  };
  ShowLevelTime* hud = buildHud(3);
  ASSERT_NE(hud->getMovesLabel(), nullptr);
  EXPECT_EQ(hud->getMovesLabel()->getString(), "3");
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "delta " << step.delta);
    hud->UpdateLimitMove(step.delta);
    EXPECT_EQ(hud->getMovesShown(), step.shown);
    EXPECT_EQ(hud->getMovesLabel()->getString(), std::to_string(step.shown));
    EXPECT_EQ(hud->getMovesLabel()->getNumberOfRunningActions(), step.actionsNow);
    advance(1.0);
    EXPECT_EQ(hud->getMovesLabel()->getNumberOfRunningActions(), step.actionsAfterOneSecond);
  }
}

TEST_F(ShowLevelTimeTest, TargetLabelsForThreeSlotsAppearTogetherAndGiveWayToTicks) {
  ShowLevelTime* hud = buildHud();
  // Slot 2 is given x 100 + 140 = 240, and its label is expected 15 to the right and 10 lower, at
  // (255, 690).
  for (int slot = 0; slot < 4; ++slot) hud->InitTargetLabel(slot, {100.0f + 70 * slot, 700}, 10 + slot);
  EXPECT_EQ(hud->getTargetLabelCount(), 4);
  for (int slot = 0; slot < 3; ++slot) {
    engine::Label* label = hud->getTargetLabel(slot);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Game_Font_CandyTarget.fnt");
    EXPECT_EQ(label->getPosition(), engine::Vec2(115.0f + 70 * slot, 690));
    // Scale 0 keeps the amounts out of sight until TargetNumShowOut.
    EXPECT_EQ(label->getScale(), 0);
  }
  EXPECT_EQ(hud->getTargetLabel(3), nullptr);

  hud->TargetNumShowOut();
  // After 0.2 s the label is near the peak of its overshoot, hence the tolerance; after 0.5 s in
  // all it rests at exactly 1.
  advance(0.2);
  EXPECT_NEAR(hud->getTargetLabel(2)->getScale(), 1.1f, 0.02f);
  advance(0.3);
  EXPECT_FLOAT_EQ(hud->getTargetLabel(2)->getScale(), 1);

  hud->UpdateTargetLabel(0, 7);
  EXPECT_EQ(hud->getTargetLabel(0)->getString(), "7");
  EXPECT_TRUE(ticks(hud).empty());
  // An amount of 0 puts a tick where the label is and shrinks the label to 0. The second call adds
  // a tick of its own, which makes the two expected below.
  hud->UpdateTargetLabel(1, 0);
  hud->UpdateTargetLabel(1, 0);
  hud->UpdateTargetLabel(3, 0);  // the fourth slot has no label: nothing changes
  ASSERT_EQ(ticks(hud).size(), 2u);
  for (engine::Sprite* tick : ticks(hud)) {
    EXPECT_EQ(tick->getPosition(), hud->getTargetLabel(1)->getPosition());
    EXPECT_FLOAT_EQ(tick->getScale(), 0.9f);
  }
  EXPECT_EQ(hud->getTargetLabel(1)->getScale(), 0);
  EXPECT_EQ(hud->getTargetLabel(1)->getString(), "0");
}

TEST_F(ShowLevelTimeTest, ScoreGoalUsesTheScoreFontAtTheIconAndPulsesSmaller) {
  // Score mode 1 drops the (15, -10) offset of the other targets. The goal also stands at its
  // resting scale of 0.7 at once, without any time passing.
  ShowLevelTime* hud = buildHud(3, 17, 1);
  hud->InitTargetLabel(0, {90, 715}, 1500);
  engine::Label* goal = hud->getTargetLabel(0);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->getFontName(), "Game_Font_ScoreForTarget.fnt");
  EXPECT_EQ(goal->getPosition(), engine::Vec2(90, 715));
  hud->TargetNumShowOut();
  EXPECT_FLOAT_EQ(goal->getScale(), 0.7f);
  advance(0.2);
  EXPECT_NEAR(goal->getScale(), 0.8f, 0.01f);
  advance(0.3);
  EXPECT_FLOAT_EQ(goal->getScale(), 0.7f);
}

TEST_F(ShowLevelTimeTest, EnergyFillsInPercentAndStartsAgainWhenFull) {
  ShowLevelTime* hud = buildHud(3, 17);
  // Integer division cuts the fraction: the first call gives 100 / 17 = 5 and the sixteenth 1600 /
  // 17 = 94. The seventeenth returns 100 with the count already back at 0, so the next one gives 5
  // again.
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(hud->UpdateEnergyNum(), n * 100 / 17);
  EXPECT_EQ(hud->UpdateEnergyNum(), 100);
  EXPECT_EQ(hud->getEnergyCountLabel()->getString(), "0");
  EXPECT_EQ(hud->UpdateEnergyNum(), 5);
  EXPECT_EQ(hud->getEnergyCountLabel()->getString(), "1");
}

TEST_F(ShowLevelTimeTest, EnergyAmountOfZeroNeverFillsInsteadOfDividingByZero) {
  ShowLevelTime* hud = buildHud(3, 0);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(hud->UpdateEnergyNum(), 0);
}

TEST_F(ShowLevelTimeTest, HoneyMonsterCounterCountsDownAndDisappearsAtTheLastHit) {
  ShowLevelTime* hud = buildHud();
  hud->SetMonsterNum(10, 4, {100, 200});
  engine::Label* counter = hud->getMonsterLabel(10);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), "4");
  EXPECT_EQ(counter->getPosition(), engine::Vec2(120, 180));
  // Lets the entrance animation finish before the hits start.
  advance(0.6);
  EXPECT_FLOAT_EQ(counter->getScale(), 1);
  for (int expected : {3, 2, 1}) {
    EXPECT_EQ(hud->UpdateMonsterNum(10), expected);
    EXPECT_EQ(counter->getString(), std::to_string(expected));
    EXPECT_EQ(counter->getNumberOfRunningActions(), 1u);
    // Gives the pulse time to end, so that the single action counted after the next hit is a new
    // one.
    advance(0.5);
  }
  EXPECT_EQ(hud->UpdateMonsterNum(10), 0);
  // The label still exists at 0 hits; it is parked outside the screen with scale 0.
  EXPECT_EQ(counter->getPosition(), engine::Vec2(-50, -50));
  EXPECT_EQ(counter->getScale(), 0);
}

TEST_F(ShowLevelTimeTest, BoosterCountsShowTheStoredCountWhenAboveZero) {
  GlobalData& data = GlobalData::instance();
  // Stored before buildHud, because the labels are checked for these counts right after creation.
  data.setToolNum(1, 0);
  data.setToolNum(2, 3);
  data.setToolNum(3, 5);
  ShowLevelTime* hud = buildHud();
  EXPECT_FALSE(hud->getBoosterLabel(1)->isVisible());
  EXPECT_TRUE(hud->getBoosterLabel(2)->isVisible());
  EXPECT_EQ(hud->getBoosterLabel(3)->getPosition(), engine::Vec2(364, 81));

  hud->UpdateToolNumPositionY(111);
  // The labels sit 15 below the height passed in: 111 - 15 = 96.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(hud->getBoosterLabel(k)->getPositionY(), 96);
  hud->SetToolNumUnvisible(2);
  EXPECT_FALSE(hud->getBoosterLabel(2)->isVisible());
  // The delta goes on the stored count, not on the one shown.
  hud->UpdateToolUsedNum(1, 2);
  EXPECT_EQ(hud->getBoosterShown(1), 2);
  EXPECT_TRUE(hud->getBoosterLabel(1)->isVisible());
  // Stored 5 - 5 = 0 hides the label.
  hud->UpdateToolUsedNum(3, -5);
  EXPECT_FALSE(hud->getBoosterLabel(3)->isVisible());
  hud->UpdateToolUsedNum(4, 1);
  EXPECT_EQ(hud->getBoosterShown(4), 0);
}

TEST_F(ShowLevelTimeTest, LevelNumberAndScoreAddUp) {
  // The stored level counts from 0, so 4 is shown as 5.
  GlobalData::instance().setCurrentLevel(4);
  ShowLevelTime* hud = buildHud();
  // Relies on the level number being the first child of the HUD layer; a node placed before it
  // would break this lookup.
  auto* levelNumber = dynamic_cast<engine::Label*>(hud->getHudLayer()->getChildren().front());
  ASSERT_NE(levelNumber, nullptr);
  EXPECT_EQ(levelNumber->getString(), "5");
  EXPECT_EQ(levelNumber->getPosition(), engine::Vec2(140, 780));
  hud->UpdateScoreLabel(120);
  hud->UpdateScoreLabel(120);
  EXPECT_EQ(hud->getScoreShown(), 240);
  EXPECT_EQ(hud->getScoreLabel()->getString(), "240");
}

}  // namespace
}  // namespace play_testing
