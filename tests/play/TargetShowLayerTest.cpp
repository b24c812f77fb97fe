/*
 * Tests the introduction that shows a level's targets in the middle of the screen and then flies
 * them to their places in the bar. The targets are handed over before the layer is created, and
 * the clock is stepped to look at it before, during and after the flight. The last test goes
 * through the loading screen instead and checks that play starts even with nothing to show.
 */
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "popups/TargetShowLayer.h"

namespace play_testing {
namespace {

class TargetShowLayerTest : public LevelSceneFixture {
 protected:
  // An introduction on its own (no level beneath) for the targets given.
  TargetShowLayer* introductionFor(const std::vector<Slot>& slots, int scoreMode = 0) {
    // Has to come before create, which finds the targets already in place.
    handOverTargets(slots, scoreMode);
    TargetShowLayer* layer = TargetShowLayer::create();
    scene()->addChild(layer, 3, 102);
    return layer;
  }
};

TEST_F(TargetShowLayerTest, IconsAreLaidOutByTheirCountWithAmountsBelowRight) {
  // Icons are 70 apart and centred on 240: four of them start at 240 - 3 * 35 = 135.
  const std::vector<std::vector<float>> xs = {{240}, {205, 275}, {170, 240, 310}, {135, 205, 275, 345}};
  for (std::size_t n = 1; n <= 4; ++n) {
    std::vector<Slot> slots;
    // A slot holds the code, the amount and the place in the bar to fly to.
    for (std::size_t k = 0; k < n; ++k) slots.push_back({static_cast<int>(k) + 1, 20 + static_cast<int>(k), 50, 700});
    TargetShowLayer* layer = introductionFor(slots);
    EXPECT_EQ(layer->getTargetCount(), static_cast<int>(n));
    for (std::size_t k = 0; k < n; ++k) {
      SCOPED_TRACE(testing::Message() << n << " targets, slot " << k);
      engine::Sprite* icon = layer->getTargetIcon(static_cast<int>(k));
      engine::Label* amount = layer->getAmountLabel(static_cast<int>(k));
      ASSERT_NE(icon, nullptr);
      ASSERT_NE(amount, nullptr);
      EXPECT_EQ(icon->getPosition(), engine::Vec2(xs[n - 1][k], 400));
      EXPECT_EQ(icon->getTag(), static_cast<int>(k));
      EXPECT_EQ(amount->getPosition(), engine::Vec2(xs[n - 1][k] + 15, 385));
      EXPECT_FLOAT_EQ(amount->getScale(), 1.1f);
      EXPECT_EQ(amount->getString(), std::to_string(20 + k));
    }
    layer->removeFromParent();
  }
}

TEST_F(TargetShowLayerTest, IconsFollowTheTargetCode) {
  struct Case {
    int code;
    std::string picture;
    int opacity;
  };
  // Codes 7 to 9 show Fruit1 to Fruit3 here, while target_rules::iconOf gives Fruit8 for code 8.
  // Codes 13 and 14 share a picture and differ in opacity.
  const Case cases[] = {{7, "Fruit1.png", 255},         {8, "Fruit2.png", 255},       {9, "Fruit3.png", 255},
                        {13, "Bee_1.png", 255},          {14, "Bee_1.png", 254},       {-2, "obstacleDrop2.png", 255},
                        {-6, "obstale2.png", 255},       {-53, "Target_JuiceCup.png", 255}, {12, "", 255},
                        {-4, "", 255},                   {201, "", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TargetShowLayer::iconOf(c.code).picture, c.picture);
    TargetShowLayer* layer = introductionFor({{c.code, 5, 50, 700}});
    engine::Sprite* icon = layer->getTargetIcon(0);
    if (c.picture.empty()) {
      EXPECT_EQ(icon, nullptr);
      ASSERT_NE(layer->getAmountLabel(0), nullptr);  // the amount still shows and flies
    } else {
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(icon->getPictureName(), c.picture);
      EXPECT_EQ(icon->getOpacity(), c.opacity);
    }
    layer->removeFromParent();
  }
}

TEST_F(TargetShowLayerTest, IconsAndAmountsFlyToTheBarAndGo) {
  TargetShowLayer* layer = introductionFor({{1, 20, 54, 715}, {3, 15, 124, 715}, {12, 4, 90, 695}});
  // These references keep the nodes readable after the flight has taken them out of the layer.
  engine::RefPtr<engine::Node> icon(layer->getTargetIcon(1));
  engine::RefPtr<engine::Node> amount(layer->getAmountLabel(1));
  engine::RefPtr<engine::Node> bare(layer->getAmountLabel(2));
  // The flight starts at 1.2 s and takes 0.7 s. The state is therefore -1 at 1.15 s, 0 at 1.25 s
  // and 1 at 1.95 s.
  advance(1.15);
  EXPECT_EQ(layer->getFlyState(), -1);
  advance(0.1);
  EXPECT_EQ(layer->getFlyState(), 0);
  advance(0.7);
  EXPECT_EQ(layer->getFlyState(), 1);
  EXPECT_EQ(icon->getParent(), nullptr);
  EXPECT_EQ(icon->getPosition(), engine::Vec2(124, 715));
  // An amount that has an icon lands 10 to the right of it and 20 lower.
  EXPECT_EQ(amount->getPosition(), engine::Vec2(134, 695));
  EXPECT_EQ(bare->getPosition(), engine::Vec2(100, 695));  // no icon: the place itself, 10 to the right
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 1);
}

TEST_F(TargetShowLayerTest, ScoreGoalFliesToTheTargetPlaceItself) {
  // In score mode the goal is a label without an icon. Like an amount with no icon, it lands 10 to
  // the right of the given place: 90 + 10 = 100.
  TargetShowLayer* layer = introductionFor({{0, 2500, 90, 715}}, 1);
  EXPECT_EQ(layer->getTargetIcon(0), nullptr);
  engine::Label* goal = layer->getAmountLabel(0);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->getFontName(), "Game_Font_ScoreForTarget.fnt");
  EXPECT_EQ(goal->getPosition(), engine::Vec2(240, 400));
  EXPECT_FLOAT_EQ(goal->getScale(), 0.8f);
  engine::RefPtr<engine::Node> kept(goal);
  // Past the end of the flight at 1.9 s.
  advance(2.0);
  EXPECT_EQ(kept->getPosition(), engine::Vec2(100, 715));
}

TEST_F(TargetShowLayerTest, MoreThanFourTargetsShowFour) {
  handOverTargets({{1, 5, 50, 700}, {2, 5, 120, 700}, {3, 5, 90, 680}, {4, 5, 160, 680}});
  LevelData data = GlobalData::instance().GetCurrentLevelData();
  // Raises the count above the four slots filled. The layer has to stop at four, and the first
  // icon at 135 shows that the layout uses the reduced number as well.
  data.targetCount = 6;
  GlobalData::instance().setCurrentLevelData(data);
  TargetShowLayer* layer = TargetShowLayer::create();
  scene()->addChild(layer);
  EXPECT_EQ(layer->getTargetCount(), 4);
  EXPECT_EQ(layer->getTargetIcon(0)->getPosition(), engine::Vec2(135, 400));
}

// A level with no target has nothing to fly; play must start all the same.
TEST_F(TargetShowLayerTest, LevelWithNothingToFlyHandsOverWhenTheFlightWouldStart) {
  StartTimes times = openThroughLoadingScreen(0, {});
  // The times are seen in whole frames, hence a tolerance of two. The waits of 1.2 s and 0.7 s are
  // the same as with targets to fly.
  const double frame = 1.0 / 60;
  EXPECT_NEAR(times.targetsShown, 0.6 + 1.2, 2 * frame);
  EXPECT_NEAR(times.playStarted, 0.6 + 1.2 + 0.7, 2 * frame);
  // Two more seconds would bring out a second start: the count and the sound must still be at one,
  // and the introduction gone.
  advance(2);
  EXPECT_EQ(java().countOf("UmengLevelCount"), 1u);
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 1);
  EXPECT_EQ(levelLayer()->getChildByTag(102), nullptr);
}

}  // namespace
}  // namespace play_testing
