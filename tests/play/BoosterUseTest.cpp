/*
 * Drives the use of a booster on a running level and checks both the stock it costs and what it
 * does to the board. Each test goes through playWith(), which stores the owned count, starts a
 * level and preselects the booster, and then touch() puts the finger on a cell. The results are
 * read from the layer, from GlobalData and from the names in the scheduler, so the order of touch,
 * lift and advance decides what can be seen.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

constexpr int kLollipop = 1;
constexpr int kRainbowBomb = 2;
constexpr int kReorder = 3;
constexpr double kFrame = 1.0 / 60;

class BoosterUseTest : public PlayFixture {
 protected:
  // Stops with nullptr when the level does not start, which the ASSERT_TRUE around the call turns
  // into a failed test before layer is used.
  BlastPlayingScene* playWith(int booster, int owned, const std::vector<std::string>& rows) {
    GlobalData::instance().setToolNum(booster, owned);
    if (!play(level(board(rows)), 12)) return nullptr;
    layer->boosters.selectedBooster = booster;
    return layer;
  }
  // Gives an empty name if the button's child 22 is missing or is no sprite, so the comparison
  // fails instead of crashing.
  std::string badge(int booster) const {
    auto* sprite = dynamic_cast<engine::Sprite*>(layer->boosters.boosterButtons[booster]->getChildByTag(22));
    return sprite ? sprite->getPictureName() : std::string();
  }
  // Leaves the finger down. The two frames let the touch reach the level, and delays read
  // afterwards may already be up to two frames shorter.
  void touch(int cell) {
    touchDown(centre(cell).x, centre(cell).y);
    frames(2);
  }
};

TEST_F(BoosterUseTest, ABoosterIsSpentOnThePieceUnderTheFingerAndCountedDown) {
  struct Case {
    int booster;
    int owned;
    int left;
    const char* badge;
    int hudShown;  // -1: the count is hidden
  };
  const Case cases[] = {
      {kLollipop, 5, 4, "Booster_Num_Board.png", 4},
      {kLollipop, 1, 0, "Booster_Num_0.png", -1},
      {kReorder, 2, 1, "Booster_Num_Board.png", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "booster " << c.booster << " owned " << c.owned);
    ASSERT_TRUE(playWith(c.booster, c.owned, {"1 2 3"}));
    touch(1);
    EXPECT_EQ(layer->boosters.selectedBooster, 0);
    EXPECT_TRUE(chain().empty());
    EXPECT_EQ(layer->boosters.boosterCounts[c.booster], c.left);
    EXPECT_EQ(GlobalData::instance().getToolNum(c.booster), c.left);
    // The lollipop is used in both of the first two cases and still reads 1 each time, so this
    // count starts over with the level.
    EXPECT_EQ(GlobalData::instance().GetLevelToolUsed(c.booster), 1);
    EXPECT_EQ(badge(c.booster), c.badge);
    if (c.hudShown >= 0) {
      EXPECT_EQ(layer->level.levelHud->getBoosterShown(c.booster), c.hudShown);
    }
    lift();
  }
}

TEST_F(BoosterUseTest, TheLollipopBlastsItsPieceAfterAMoment) {
  ASSERT_TRUE(playWith(kLollipop, 3, {"1 2 3"}));
  touch(1);
  EXPECT_EQ(layer->level.cutRunning, 1);
  // The tolerance covers the two frames that touch() has already run.
  EXPECT_NEAR(dueIn("Set_Drop_Flag"), 0.8, 2 * kFrame);
  EXPECT_EQ(effectCount("Music/LollipopUse.mp3"), 1);
  // Together with the two frames of touch() this looks at about 0.33 s and then at 0.43 s, so the
  // blast has to fall between the two.
  advance(0.3);
  EXPECT_EQ(layer->board.boardCells[1].state, 1);
  advance(0.1);
  EXPECT_EQ(layer->board.boardCells[1].state, 0);
  EXPECT_EQ(layer->board.boardCells[0].state, 1);
  // A booster spends no move.
  EXPECT_EQ(layer->level.movesLeft, 20);
}

TEST_F(BoosterUseTest, TheRainbowBombSpinsAKnifeThatCutsWhatItReachesPastWhatItCannot) {
  // Cell 0 is a louver and cell 2 a colour ball; the knife passes them over and cuts the rest in reach.
  ASSERT_TRUE(playWith(kRainbowBomb, 1, {"1/0/1 2 13 4 5", "6 2 3 4 5"}));
  // Cells stand 58 points apart, so a diagonal neighbour is about 82 points away and within reach,
  // while two columns make 116 and are not.
  touch(9);
  lift();
  ASSERT_NE(layer->turn.knifeSprite, nullptr);
  EXPECT_EQ(layer->turn.knifeSprite->getPosition(), piece(9)->getPosition());
  EXPECT_EQ(layer->level.cutRunning, 1);
  EXPECT_NEAR(dueIn("SpecialFreezeEnd"), 0.7, 2 * kFrame);
  advance(0.5);
  // Reach 100 points around cell 9: its row and the row above, one column either side.
  for (int cell : {1, 8, 9, 10}) EXPECT_EQ(layer->board.boardCells[cell].state, 0) << cell;
  for (int cell : {0, 2, 3, 11, 4, 12}) EXPECT_EQ(layer->board.boardCells[cell].state, 1) << cell;
  // The knife goes after 0.7 s and the turn ends 0.1 s later.
  advance(0.22);
  EXPECT_EQ(layer->turn.knifeSprite, nullptr);
  EXPECT_GT(dueIn("SetStartDrop"), 0);
  EXPECT_LE(dueIn("SetStartDrop"), 0.1);
  advance(0.1);
  EXPECT_EQ(layer->level.cutRunning, 0);
  EXPECT_EQ(layer->level.movesLeft, 20);
}

TEST_F(BoosterUseTest, AnUnlimitedBoosterStaysUnlimited) {
  ASSERT_TRUE(playWith(kLollipop, 2, {"1 2 3"}));
  // Set after the level has started, with 2 still in the stored stock, so a use that counted down
  // would show in either number.
  layer->boosters.boosterCounts[kLollipop] = -1;
  touch(1);
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], -1);
  EXPECT_EQ(GlobalData::instance().getToolNum(kLollipop), 2);
  EXPECT_EQ(badge(kLollipop), "Booster_Num_Infinite.png");
}

TEST_F(BoosterUseTest, TheReorderShufflesABoardWithMovesAndTheNoMoveCheckComesBack) {
  // Three equal fruits in a row are a possible move, so the shuffle here does not depend on a
  // blocked board.
  ASSERT_TRUE(playWith(kReorder, 1, {"1 1 1 2"}));
  ASSERT_TRUE(layer->isScheduled("Switch_Check_Blank"));
  touch(0);
  EXPECT_FALSE(layer->isScheduled("Switch_Check_Blank"));
  EXPECT_NE(layer->getChildByTag(BoardTag::Notice), nullptr);
  lift();
  advance(1.0);
  EXPECT_TRUE(layer->isScheduled("Switch_Check_Blank"));
}

}  // namespace
}  // namespace play_testing
