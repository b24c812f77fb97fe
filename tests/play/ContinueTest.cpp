// A continue after a lost level: its moves and gifts by the continue's number,
// and play going on at the continue's rates; the opening gift's moves fly the same way.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"
#include "popups/RelifeTimeLayer.h"

namespace play_testing {
namespace {

constexpr int kLollipop = 1;
constexpr int kRainbowBomb = 2;
// Adds up to 1.3 s, the time to let pass before the granted moves are expected in movesLeft.
constexpr double kFlight = 0.1 + 0.3 + 0.4 + 0.5;
constexpr double kFrame = 1.0 / 60;

// Dealt twice, this fills cells 0 to 15 and puts a ready chain of three at 0, 1 and 2.
const char* kRow = "1 1 1 2 2 2 3 3";

class ContinueTest : public PlayFixture {
 protected:
  // A level lost as the level's end leaves it: touch and the finger tick off.
  BlastPlayingScene* lose(int movesLeft, int failType, int continues) {
    // The null result lets the caller's ASSERT_TRUE stop the test before it touches a scene that
    // didn't start.
    if (!play(level(board({kRow, kRow})))) return nullptr;
    layer->level.movesLeft = movesLeft;
    // The moves left are kept both in the scene and in GlobalData, so both are set to the same
    // number.
    GlobalData::instance().SetLimitMoves(movesLeft);
    GlobalData::instance().SetFailType(failType);
    layer->end.continueCount = continues;
    layer->end.endHandled = 1;
    layer->setTouchEnabled(false);
    layer->level.controlMenu->setEnabled(false);
    layer->unschedule("Check_Fruit_Cut");
    return layer;
  }
  int verticalLineClearers() const {
    int count = 0;
    // Looks at the two dealt rows only and uses each piece without a null check, so all 16 cells
    // must hold one.
    for (int cell = 0; cell < 16; ++cell) count += piece(cell)->getChildByTag(PieceTag::VerticalLine) ? 1 : 0;
    return count;
  }
  float interval(const std::string& timer) const {
    for (const engine::TimerInfo& pending : engine::Director::instance().getScheduler().pending(layer))
      if (pending.name == timer) return pending.interval;
    // No running timer is expected at -1, so a timer that isn't scheduled fails the comparison.
    return -1;
  }
};

TEST_F(ContinueTest, EachContinueBringsItsMovesAndGifts) {
  struct Case {
    const char* what;
    int continues;
    int failType;
    int movesLeft;
    int movesAdded;
    int lineClearers;
    int lollipops;
    int rainbowBombs;
  };
  // The test passes 7 moves every time, but only a first continue grants them, and after a bomb
  // only if no moves were left. The second gives 5 and later ones 8, whatever was passed; the
  // tenth brings the same as the fourth.
  const Case cases[] = {
      {"first, out of moves", 1, FailType::OutOfMoves, 0, 7, 0, 0, 0},
      {"first, a bomb with moves left", 1, FailType::Bomb, 4, 0, 0, 0, 0},
      {"first, a bomb on the last move", 1, FailType::Bomb, 0, 7, 0, 0, 0},
      {"second", 2, FailType::OutOfMoves, 0, 5, 1, 0, 0},
      {"third", 3, FailType::OutOfMoves, 0, 8, 1, 2, 0},
      {"fourth", 4, FailType::Bomb, 3, 8, 1, 0, 2},
      {"tenth", 10, FailType::OutOfMoves, 0, 8, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GlobalData outlives the scene, so the stock is set back to 1 for each case; otherwise the
    // third continue's two lollipops would carry over into the fourth.
    GlobalData::instance().setToolNum(kLollipop, 1);
    GlobalData::instance().setToolNum(kRainbowBomb, 1);
    ASSERT_TRUE(lose(c.movesLeft, c.failType, c.continues));
    // Drops the sounds made while the level started, so the count below belongs to the continue
    // alone.
    audio().clear();
    layer->ContinueGameStart(7);
    EXPECT_EQ(effectCount("Music/Awesome.mp3"), 1);
    // The flyer's tag includes the number of moves, so finding it at MovesFlyer + 5 also proves
    // that 5 were granted. With none granted there must be no flyer.
    EXPECT_EQ(layer->getChildByTag(BoardTag::MovesFlyer + c.movesAdded) != nullptr, c.movesAdded > 0);
    EXPECT_EQ(verticalLineClearers(), c.lineClearers);
    EXPECT_EQ(GlobalData::instance().getToolNum(kLollipop), 1 + c.lollipops);
    EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], 1 + c.lollipops);
    EXPECT_EQ(GlobalData::instance().getToolNum(kRainbowBomb), 1 + c.rainbowBombs);
    EXPECT_EQ(layer->level.levelHud->getBoosterShown(kRainbowBomb), 1 + c.rainbowBombs);
    advance(kFlight + 2 * kFrame);
    EXPECT_EQ(layer->level.movesLeft, c.movesLeft + c.movesAdded);
    EXPECT_EQ(layer->end.endHandled, 0);
  }
}

TEST_F(ContinueTest, AFreeBoosterStaysUnlimitedThroughTheGiftsAndBombsAboutToGoOffWait) {
  GlobalData::instance().setToolNum(kLollipop, 3);
  ASSERT_TRUE(lose(0, FailType::OutOfMoves, 3));
  // Here -1 stands for unlimited. Adding the third continue's two lollipops would turn it into 1,
  // so only the stored stock may grow, from 3 to 5.
  layer->boosters.boosterCounts[kLollipop] = -1;
  layer->bombs.bombCountdown[4] = 4;
  layer->bombs.bombCountdown[5] = 5;
  layer->ContinueGameStart(5);
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], -1);
  EXPECT_EQ(GlobalData::instance().getToolNum(kLollipop), 5);
  // A countdown of 4 is put back to 9, while one of 5 is left as it was.
  EXPECT_EQ(layer->bombs.bombCountdown[4], 9);
  EXPECT_EQ(layer->bombs.bombCountdown[5], 5);
}

TEST_F(ContinueTest, APaidContinueGivesPlayBackAtTheContinuesRates) {
  ASSERT_TRUE(lose(0, FailType::OutOfMoves, 0));
  GlobalData& data = GlobalData::instance();
  data.setTotalCoin(100 - data.getTotalCoin());
  // Raised from 0 to 1 first, so the scene and GlobalData agree on the continue's number before
  // the offer is created.
  data.setRelifeTime(++layer->end.continueCount);
  engine::RefPtr<RelifeTimeLayer> offer(RelifeTimeLayer::create());  // read after it has gone
  ASSERT_NE(offer, nullptr);
  layer->addChild(offer.get(), 4, 102);
  ASSERT_NE(offer->getMovesPicture(), nullptr);
  const int granted = offer->getGrantMoves();
  offer->NextSceneCallBack(offer->getBuyButton());
  advance(0.5 + 2 * kFrame);
  EXPECT_EQ(offer->getOutcome(), RelifeTimeLayer::Outcome::Continued);
  EXPECT_TRUE(layer->isTouchEnabled());
  EXPECT_TRUE(layer->level.controlMenu->isEnabled());
  // The timer was stopped when the level was lost, so finding it at this interval shows that the
  // continue started it again.
  EXPECT_FLOAT_EQ(interval("Check_Fruit_Cut"), 0.02f);
  EXPECT_FLOAT_EQ(interval("Check_Blank_Data"), 0.04f);
  advance(kFlight);
  // The level was lost with 0 moves, so the total is exactly what the offer granted.
  EXPECT_EQ(layer->level.movesLeft, granted);
  // A real drag that costs one move shows that touch and the cutting of chains work again.
  dragCells({0, 1, 2});
  EXPECT_EQ(layer->level.movesLeft, granted - 1);
}

// The gift popup stores the gift after the level is built; play start applies it.
TEST_F(ContinueTest, TheOpeningGiftIsAppliedWhenPlayStarts) {
  struct Case {
    int gift;
    int movesAdded;
    int mark;  // the child a gifted fruit shows, -1 none
    int balls;
  };
  const Case cases[] = {
      {GiftType::ExtraMoves, 3, -1, 0},
      {GiftType::HorizontalLine, 0, PieceTag::HorizontalLine, 0},
      {GiftType::VerticalLine, 0, PieceTag::VerticalLine, 0},
      {GiftType::ColourBall, 0, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    ASSERT_TRUE(play(level(board({kRow, kRow}))));
    // Read before the gift is stored, so that the check below measures the gift's moves alone.
    const int moves = layer->level.movesLeft;
    GlobalData::instance().SetGiftType(c.gift);
    layer->StartPlayGame();
    advance(2.5);
    EXPECT_EQ(layer->level.movesLeft, moves + c.movesAdded);
    int marked = 0;
    int balls = 0;
    for (int cell = 0; cell < 16; ++cell) {
      // The test for a mark of -1 comes first, so gifts that leave no mark never search for a
      // child by that tag.
      marked += c.mark >= 0 && piece(cell)->getChildByTag(c.mark) ? 1 : 0;
      balls += layer->board.boardCells[cell].code == 13 ? 1 : 0;
    }
    EXPECT_EQ(marked, c.mark >= 0 ? 1 : 0);
    EXPECT_EQ(balls, c.balls);
  }
}

}  // namespace
}  // namespace play_testing
