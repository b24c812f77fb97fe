/*
 * Tests the score bar: where its three stars sit, how it creeps towards a target, and when it
 * lights a star. A bare layer gets its star scores, ProgressLongWay builds the bar from them, and
 * the tests then call Check_Update_Progress by hand, one call being one step. Each step raises the
 * percentage, compares it with the stars' marks and may light one star through StarShinSetLevel.
 * The star scores must be in place before the bar is built, because its scale and the star
 * positions come from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LevelSceneFixture.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"

namespace play_testing {
namespace {

class ScoreBarTest : public LevelSceneFixture {
 protected:
  // A level layer with only its score bar, for the star scores given.
  BlastPlayingScene* barFor(std::vector<int> thresholds) {
    auto* layer = new BlastPlayingScene();
    layer->autorelease();
    // Naming the base class runs only its init, so the board and the rest of a level are not set
    // up.
    layer->engine::Layer::init();
    scene()->addChild(layer, 0, 1);
    layer->record.starThresholds = std::move(thresholds);
    layer->ProgressLongWay();
    return layer;
  }

  // The bar target for a score, as the turn end computes it.
  static int barTargetFor(const BlastPlayingScene& layer, int score) {
    // With a third star at 3000 the scale is 150 / 3000 = 0.05, so a score of 2000 gives 0.05 *
    // 2000 * 100 / 243 = 41.15, cut to 41.
    return static_cast<int>(layer.scoreBar.starBarScale * static_cast<float>(score) * 100 / 243);
  }

  static float percent(const BlastPlayingScene* layer) { return layer->scoreBar.progressBar->getPercentage(); }

  // Finds the sprites by picture, in the order of the layer's children.
  static std::vector<engine::Sprite*> stars(const BlastPlayingScene* layer, const std::string& picture) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : layer->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == picture)
        found.push_back(sprite);
    return found;
  }
};

TEST_F(ScoreBarTest, StarsSitAtTheirThresholdsAlongTheBar) {
  struct Case {
    std::vector<int> thresholds;
    float x0, x1;
    int mark0, mark1;
  };
  // The bar is 150 wide and starts at x 304. A star at 250 of 4000 sits at 304 + 9.375 = 313.375,
  // and its mark of 6.25 % is cut to 6. The third star is at the right end, 454.
  const Case cases[] = {
      {{1000, 2000, 3000}, 354, 404, 33, 66},
      {{500, 1500, 1500}, 354, 454, 33, 100},
      {{250, 1000, 4000}, 313.375f, 341.5f, 6, 25},
  };
  for (const Case& c : cases) {
    BlastPlayingScene* layer = barFor(c.thresholds);
    EXPECT_NEAR(layer->scoreBar.starPositions[0].x, c.x0, 0.01f);
    EXPECT_NEAR(layer->scoreBar.starPositions[1].x, c.x1, 0.01f);
    EXPECT_EQ(layer->scoreBar.starPositions[2], engine::Vec2(454, 689));
    EXPECT_EQ(layer->starMarkPercent(0), c.mark0);
    EXPECT_EQ(layer->starMarkPercent(1), c.mark1);
    EXPECT_EQ(layer->starMarkPercent(2), 100);
    std::vector<engine::Sprite*> empty = stars(layer, "QX_Progress_EmptyStar.png");
    ASSERT_EQ(empty.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty[i]->getPosition(), layer->scoreBar.starPositions[i]);
    EXPECT_EQ(layer->scoreBar.progressBar->getPosition(), engine::Vec2(379, 689));
    EXPECT_EQ(layer->scoreBar.starCount, 0);
    layer->removeFromParent();
  }
}

TEST_F(ScoreBarTest, BarCreepsThreePercentAStepAndLightsTheFirstStarOnReachingItsMark) {
  BlastPlayingScene* layer = barFor({1000, 2000, 3000});
  layer->scoreBar.starBarTarget = barTargetFor(*layer, 2000);
  EXPECT_EQ(layer->scoreBar.starBarTarget, 41);
  int firstStarStep = 0;
  for (int step = 1; step <= 20; ++step) {
    layer->Check_Update_Progress(0.2f);
    if (layer->scoreBar.starCount == 1 && firstStarStep == 0) firstStarStep = step;
    // The bar moves in whole steps of 3, so it passes the target of 41 and rests at 42, after 14
    // steps. The first mark, 33, is reached at step 11.
    if (step <= 14) {
      EXPECT_FLOAT_EQ(percent(layer), 3.0f * step);
    }
  }
  EXPECT_FLOAT_EQ(percent(layer), 42);
  EXPECT_EQ(firstStarStep, 11);
  EXPECT_EQ(layer->scoreBar.starCount, 1);
}

TEST_F(ScoreBarTest, TwoMarksPassedTogetherLightOneStarPerStep) {
  BlastPlayingScene* layer = barFor({1000, 1000, 3000});
  layer->scoreBar.starBarTarget = 60;
  // Ten steps bring the bar to 30 %, just short of the mark of 33 that both stars share.
  for (int step = 1; step <= 10; ++step) layer->Check_Update_Progress(0.2f);
  EXPECT_EQ(layer->scoreBar.starCount, 0);
  layer->Check_Update_Progress(0.2f);  // 33 %: both marks are reached
  EXPECT_EQ(layer->scoreBar.starCount, 1);
  layer->Check_Update_Progress(0.2f);
  EXPECT_EQ(layer->scoreBar.starCount, 2);
}

TEST_F(ScoreBarTest, FullBarLightsTheThirdStarAndTheTimerThenStopsItself) {
  BlastPlayingScene* layer = barFor({1000, 2000, 3000});
  // Scheduled only so that its removal can be seen: no frames run here, and the steps are called
  // by hand.
  layer->schedule("Check_Update_Progress", [layer](float dt) { layer->Check_Update_Progress(dt); }, 0.2f);
  // A target beyond 100 shows that the bar is capped: 33 steps give 99, and the next one gives
  // 100, not 102.
  layer->scoreBar.starBarTarget = 120;
  for (int step = 1; step <= 33; ++step) layer->Check_Update_Progress(0.2f);
  EXPECT_FLOAT_EQ(percent(layer), 99);
  EXPECT_EQ(layer->scoreBar.starCount, 2);
  layer->Check_Update_Progress(0.2f);
  EXPECT_FLOAT_EQ(percent(layer), 100);
  EXPECT_EQ(layer->scoreBar.starCount, 3);
  EXPECT_TRUE(layer->isScheduled("Check_Update_Progress"));
  // The step that fills the bar leaves the timer in place, and the one after it takes the timer
  // down.
  layer->Check_Update_Progress(0.2f);
  EXPECT_FALSE(layer->isScheduled("Check_Update_Progress"));
  EXPECT_EQ(stars(layer, "QX_Progress_FullStar.png").size(), 3u);
}

TEST_F(ScoreBarTest, ThreeStarsGivenElsewhereFillTheBarAndLightTheThirdStarAgain) {
  BlastPlayingScene* layer = barFor({1000, 2000, 3000});
  // The count is set without lighting any star, so the single full star found below is the one
  // this step lights.
  layer->scoreBar.starCount = 3;
  layer->scoreBar.progressBar->setPercentage(40);
  layer->Check_Update_Progress(0.2f);
  EXPECT_FLOAT_EQ(percent(layer), 100);
  EXPECT_EQ(layer->scoreBar.starCount, 3);
  EXPECT_EQ(stars(layer, "QX_Progress_FullStar.png").size(), 1u);
  EXPECT_EQ(effects(), std::vector<std::string>{"Music/Star_Achieved.mp3"});
}

TEST_F(ScoreBarTest, ThirdStarScoreBelowOneEndsTheBarAtTheHighestStarScore) {
  struct Case {
    std::vector<int> thresholds;
    int barEnd;
    int starsAtFullBar;  // a second star at the bar's end leaves the third to others
  };
  // Scores of 0 or none at all give an end of 1, which keeps the division for the scale finite.
  // With 500, 800 and -3 the end is 800, so the second star's mark is 100 % as well.
  const Case cases[] = {{{0, 0, 0}, 1, 3}, {{500, 800, -3}, 800, 2}, {{}, 1, 3}};
  for (const Case& c : cases) {
    BlastPlayingScene* layer = barFor(c.thresholds);
    EXPECT_EQ(layer->thirdStarScore(), c.barEnd);
    EXPECT_FLOAT_EQ(layer->scoreBar.starBarScale, 150.0f / static_cast<float>(c.barEnd));
    for (const engine::Vec2& star : layer->scoreBar.starPositions) EXPECT_TRUE(std::isfinite(star.x));
    layer->scoreBar.starBarTarget = 100;
    // Forty steps are more than the 34 needed to fill the bar, so the extra calls also show that
    // the count stays put.
    for (int step = 0; step < 40; ++step) layer->Check_Update_Progress(0.2f);
    EXPECT_FLOAT_EQ(percent(layer), 100);
    EXPECT_EQ(layer->scoreBar.starCount, c.starsAtFullBar);
    layer->removeFromParent();
  }
}

TEST_F(ScoreBarTest, LitStarBurstsGrowsIntoPlaceAndSparkles) {
  BlastPlayingScene* layer = barFor({1000, 2000, 3000});
  // The argument counts from 0, so 1 lights the second star and raises the count to 2.
  layer->StarShinSetLevel(1);
  EXPECT_EQ(layer->scoreBar.starCount, 2);
  EXPECT_EQ(effects(), std::vector<std::string>{"Music/Star_Achieved.mp3"});
  ASSERT_EQ(stars(layer, "QX_StarLight.png").size(), 1u);
  ASSERT_EQ(stars(layer, "QX_Progress_FullStar.png").size(), 1u);
  engine::Sprite* full = stars(layer, "QX_Progress_FullStar.png").front();
  EXPECT_EQ(full->getPosition(), layer->scoreBar.starPositions[1]);
  // The star starts at a fifth of its size and has to reach full size within the time that passes
  // below.
  EXPECT_FLOAT_EQ(full->getScale(), 0.2f);
  advance(0.35);
  EXPECT_TRUE(stars(layer, "QX_StarLight.png").empty());
  advance(0.5);
  EXPECT_FLOAT_EQ(full->getScale(), 1);
  EXPECT_EQ(stars(layer, "QX_Progress_FullStar.png").size(), 1u);
  // The sparkles have to be gone by now, leaving just the star itself.
  EXPECT_TRUE(stars(layer, "Birth_12.png").empty());
}

}  // namespace
}  // namespace play_testing
