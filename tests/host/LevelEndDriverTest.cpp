#include <functional>

#include "GameDriverFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "popups/CompleteGameLayer.h"
#include "popups/RelifeTimeLayer.h"
#include "support/LevelFiles.h"

// How a level ends, played through the driver from the level map's tap on
// small levels of the test's own: the win with its banner and result, the
// loss by moves with its continue offer and giving up, the bomb, and the
// hundredth offer.
namespace {

constexpr double kFrame = 1.0 / 60;

// Rows of codes, top row first; "." for no cell.
std::string lineData(const std::vector<std::vector<int>>& rows) {
  std::vector<int> values;
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t column = 0; column < rows[row].size(); ++column)
      if (rows[row][column] != 0)
        values.insert(values.end(), {static_cast<int>(row * 8 + column), 0, 0, rows[row][column], 0});
  return testing_support::joined(values);
}

class LevelEndDriverTest : public GameDriverFixture {
 protected:
  // The generated pack with a level file of the test's own.
  std::filesystem::path prepareAssets() override {
    testing_support::linkGeneratedPackWithoutLevels(pack.path());
    return pack.path();
  }

  // Starts the game on a level file of one level and plays into it.
  BlastPlayingScene* open(const std::vector<std::vector<int>>& rows, const std::string& targets, int moves) {
    testing_support::writeLevelFile(pack / "LevelOfGuanKaList.plist",
                                    {{{"Moves", std::to_string(moves)},
                                      {"LineData", lineData(rows)},
                                      {"Scores", "10,20,30"},
                                      {"NumOfTarget", targets}}});
    step("advance 2");
    step("open-level 0");
    driver->backend().advanceUntil(6, [] { return level() && level()->isScheduled("Check_Fruit_Cut"); });
    step("advance 0.2");
    return level();
  }
  int stored(const char* key) {
    step("dump data");
    const rapidjson::Document data = lastDump();
    return data["store"].HasMember(key) ? data["store"][key].GetInt() : -1;
  }
  static CompleteGameLayer* result() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running ? running->getChildByTag<CompleteGameLayer>(102) : nullptr;
  }
  static RelifeTimeLayer* offer() { return level() ? level()->getChildByTag<RelifeTimeLayer>(102) : nullptr; }
  // Seconds until the predicate holds, frame by frame; -1 when it does not within limit.
  double secondsUntil(double limit, const std::function<bool()>& holds) {
    const double from = driver->backend().now();
    return driver->backend().advanceUntil(limit, holds) ? driver->backend().now() - from : -1;
  }
  static engine::Node* banner() {
    for (engine::Node* child : level()->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == "levelComplete_Txt.png")
        return sprite;
    return nullptr;
  }
  void giveUp() {
    ASSERT_NE(offer(), nullptr);
    const engine::Node* close = offer()->getCloseButton();
    const engine::Vec2 at = close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2});
    step("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
  }

  testing_support::TempDir pack;
};

TEST_F(LevelEndDriverTest, MeetingTheTargetShowsTheBannerThenTheResultWithTheStarsTheScoreGave) {
  ASSERT_NE(open({{1, 1, 1}, {2, 3, 2}, {3, 2, 3}}, "1,3", 5), nullptr);
  step("drag-cells 0 1 2");
  const double won = secondsUntil(4, [] { return level()->end.levelOver == 1; });
  EXPECT_GT(won, 0);
  EXPECT_EQ(played("Music/TargetComplete.mp3"), 1);
  ASSERT_NE(banner(), nullptr);
  EXPECT_FALSE(level()->isTouchEnabled());
  step("advance 0.6");
  EXPECT_NEAR(banner()->getPositionY(), 410, 1);

  // The first level has no bonus time: the result follows the banner 2 s after the win.
  const double shown = secondsUntil(3, [] { return result() != nullptr; });
  EXPECT_NEAR(0.6 + shown, 2.0, kFrame + 1e-6);
  // 30 points of a third star at 30 have lit the first star on the score bar by then.
  EXPECT_EQ(level()->scoreBar.starCount, 1);
  EXPECT_EQ(result()->getStarCount(), 1);
  EXPECT_EQ(GlobalData::instance().GetChance(), PlayChance::Won);
  EXPECT_EQ(stored("Mode1_Level"), 2);
  EXPECT_EQ(stored("Mode1_Level0_Score"), level()->cut.totalScore);
  EXPECT_EQ(stored("Mode1_Level0_Star"), result()->getStarCount());
  step("advance 5");
  EXPECT_EQ(result(), engine::Director::instance().getRunningScene()->getChildByTag<CompleteGameLayer>(102));
}

TEST_F(LevelEndDriverTest, TheLastMoveWithATargetLeftOffersAContinueThenGivingUpShowsTheLoss) {
  ASSERT_NE(open({{1, 1, 1}, {2, 3, 2}, {3, 2, 3}}, "1,20", 1), nullptr);
  step("drag-cells 0 1 2");
  // The turn end (0.55 s), the end check 1.4 s on, its re-check 1.2 s on, the mascot's second.
  const double offered = secondsUntil(6, [] { return offer() != nullptr; });
  EXPECT_NEAR(offered, 0.55 + 1.4 + 1.2 + 1.0, 3 * kFrame);
  EXPECT_EQ(GlobalData::instance().GetFailType(), FailType::OutOfMoves);
  EXPECT_EQ(level()->end.continueCount, 1);
  EXPECT_EQ(offer()->getTitle()->getPictureName(), "Continue_Title1.png");
  step("advance 0.4");
  EXPECT_EQ(offer()->getPosition(), engine::Vec2(0, 0));

  giveUp();
  EXPECT_GT(secondsUntil(1, [] { return result() != nullptr; }), 0);
  EXPECT_EQ(GlobalData::instance().GetChance(), PlayChance::Lost);
  EXPECT_EQ(result()->getStarCount(), 0);
  EXPECT_EQ(result()->getTitlePicture()->getPictureName(), "QX_Fail_GameOverTxt.png");
  EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 1);
  EXPECT_EQ(stored("Mode1_Level0_Score"), level()->cut.totalScore);
}

TEST_F(LevelEndDriverTest, ABombThatReachesZeroLosesTheLevelWithTheBombsOffer) {
  // Three moves give the bomb (colour 4, cell 17) a count of 2.
  ASSERT_NE(open({{1, 1, 1}, {2, 2, 2}, {3, 94, 3}}, "3,20", 3), nullptr);
  EXPECT_EQ(level()->bombs.bombCountdown[17], 2);
  step("drag-cells 0 1 2");
  step("advance 1");
  EXPECT_EQ(level()->bombs.bombCountdown[17], 1);
  const engine::Node* badge = level()->getChildByTag(17)->getChildByTag(200);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(dynamic_cast<const engine::Sprite*>(badge)->getPictureName(), "Bomb_Num_1.png");
  EXPECT_EQ(badge->getChildrenCount(), 1u);  // the red ring
  step("advance 2");

  step("drag-cells 8 9 10");
  const double exploded = secondsUntil(2, [] { return level()->bombs.bombCountdown[17] == 0; });
  EXPECT_NEAR(exploded, 3 * 0.15 + 0.1 + 0.35, 3 * kFrame);
  EXPECT_EQ(played("Music/Bomb.mp3"), 1);
  EXPECT_EQ(level()->board.boardCells[17].state, 0);
  EXPECT_FALSE(level()->isTouchEnabled());
  EXPECT_EQ(GlobalData::instance().GetFailType(), FailType::Bomb);
  const double offered = secondsUntil(3, [] { return offer() != nullptr; });
  EXPECT_NEAR(offered, 2.0, 2 * kFrame);
  EXPECT_EQ(offer()->getTitle()->getPictureName(), "Continue_Title2.png");
  EXPECT_EQ(level()->level.movesLeft, 1);
}

TEST_F(LevelEndDriverTest, AfterAHundredOffersTheNextLossEndsTheLevelWithoutOne) {
  ASSERT_NE(open({{1, 1, 1}, {2, 3, 2}, {3, 2, 3}}, "1,20", 1), nullptr);
  level()->end.continueCount = 100;
  step("drag-cells 0 1 2");
  EXPECT_GT(secondsUntil(8, [] { return result() != nullptr; }), 0);
  EXPECT_EQ(offer(), nullptr);
  EXPECT_EQ(GlobalData::instance().GetChance(), PlayChance::Lost);
  EXPECT_EQ(level()->end.continueCount, 100);
}

}  // namespace
