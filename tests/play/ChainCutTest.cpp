#include <gtest/gtest.h>

#include <map>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;

class ChainCutTest : public PlayFixture {
 protected:
  // Runs frame by frame and notes when each cell was emptied, counted from now.
  std::map<int, double> blastTimes(const std::vector<int>& cells, double seconds) {
    std::map<int, double> times;
    const double start = now();
    while (now() - start < seconds) {
      frames(1);
      for (int cell : cells)
        if (!times.count(cell) && layer->board.boardCells[cell].state == 0) times[cell] = now() - start;
    }
    return times;
  }
};

TEST_F(ChainCutTest, ReleasingThreeCutsThemOneAfterAnotherSpendsAMoveAndScores) {
  ASSERT_TRUE(play(level(board({"1 1 1 2", "2 2 3 3"}), "1,10", 20)));
  dragCells({0, 1, 2}, false);
  touchUp(centre(2).x, centre(2).y);
  const std::map<int, double> times = blastTimes({0, 1, 2}, 0.4);
  ASSERT_EQ(times.size(), 3u);
  // The release reaches the level with the next frame, the first blast comes with the one after.
  EXPECT_LE(times.at(0), 2 * kFrame + 1e-6);
  EXPECT_NEAR(times.at(1) - times.at(0), 0.12, kFrame);
  EXPECT_NEAR(times.at(2) - times.at(0), 0.24, kFrame);

  EXPECT_EQ(layer->level.movesLeft, 19);
  EXPECT_EQ(GlobalData::instance().GetLimitMoves(), 19);
  EXPECT_EQ(layer->level.levelHud->getMovesShown(), 19);
  EXPECT_EQ(layer->cut.totalScore, 30);
  EXPECT_EQ(layer->level.levelHud->getScoreShown(), 30);
  EXPECT_TRUE(layer->cut.chainWasCut);
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(layer->getChildByTag(BoardTag::LinkSegment + slot), nullptr);

  // The cut pieces fly to the fruit target, which counts them on arrival.
  EXPECT_EQ(layer->targets.targetLeft[0], 10);
  advance(1.3);
  EXPECT_EQ(layer->targets.targetLeft[0], 7);
  EXPECT_EQ(layer->level.levelHud->getTargetLabel(0) != nullptr, true);
}

TEST_F(ChainCutTest, TheTurnEndWaitsForTheBlastsOrLessAfterAShortChain) {
  struct Case {
    const char* what;
    std::vector<int> path;
    double turnEnd;
    int movesLeft;
  };
  const Case cases[] = {
      {"three pieces", {0, 1, 2}, 3 * 0.15 + 0.1, 19},
      {"five pieces", {0, 1, 2, 3, 4}, 5 * 0.15 + 0.1, 19},
      {"two pieces are let go", {0, 1}, 0.1, 20},
      {"a tap", {0}, 0.1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board({"1 1 1 1 1 2"}))));
    dragCells(c.path);
    EXPECT_NEAR(dueIn("SetStartDrop"), c.turnEnd, 2 * kFrame);
    EXPECT_EQ(layer->level.movesLeft, c.movesLeft);
  }
}

TEST_F(ChainCutTest, AChainOfTwoGoesBackToRest) {
  ASSERT_TRUE(play(level(board({"1 1 2"}))));
  dragCells({0, 1}, false);
  advance(0.3);
  lift();
  // Nothing was cut: honey and butterflies skip this turn, until the turn end gives honey its turn back.
  EXPECT_EQ(layer->turn.honeyMaySpread, 0);
  advance(0.3);
  for (int cell : {0, 1}) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(layer->board.boardCells[cell].state, 1);
    EXPECT_FLOAT_EQ(piece(cell)->getScale(), 1);
    EXPECT_EQ(piece(cell)->getChildByTag(PieceTag::Highlight), nullptr);
    EXPECT_EQ(piece(cell)->getActionByTag(ActionTag::ChainPulse), nullptr);
  }
  EXPECT_EQ(layer->getChildByTag(BoardTag::LinkSegment + 1), nullptr);
  EXPECT_EQ(layer->chain.chainLength, 0);
  EXPECT_EQ(layer->cut.totalScore, 0);
  EXPECT_EQ(layer->turn.honeyMaySpread, 1);
}

TEST_F(ChainCutTest, APieceScoresMoreTheLaterItComesInTheMove) {
  // The k-th piece cut in a move scores 10 up to the 4th, then 10 more for every five.
  ASSERT_TRUE(play(level(board({"1 1 1 1 1 1 1 1"}))));
  const std::pair<int, int> cases[] = {{1, 10}, {4, 10}, {5, 20}, {9, 20}, {10, 30}, {24, 50}, {25, 60}, {40, 60}};
  int cell = 0;
  for (auto [k, points] : cases) {
    SCOPED_TRACE(k);
    layer->cut.cutCounter = k - 1;
    const int before = layer->cut.totalScore;
    layer->FruitCutedBow(piece(cell++));
    EXPECT_EQ(layer->cut.totalScore - before, points);
  }
}

TEST_F(ChainCutTest, ChameleonsPestsAndPaintedEggsScoreLikeFruitsACoconutNothing) {
  ASSERT_TRUE(play(level(board({"41 51 61 14"}))));
  const std::pair<int, int> cases[] = {{0, 10}, {1, 10}, {2, 10}, {3, 0}};
  for (auto [cell, points] : cases) {
    SCOPED_TRACE(cell);
    layer->cut.cutCounter = 0;
    const int before = layer->cut.totalScore;
    layer->FruitCutedBow(piece(cell));
    EXPECT_EQ(layer->cut.totalScore - before, points);
  }
}

TEST_F(ChainCutTest, AClosedLoopCutsItsFirstPieceOnce) {
  ASSERT_TRUE(play(level(board({"1 1", "1 1"}))));
  dragCells({0, 1, 9, 8, 0});
  advance(0.7);
  EXPECT_EQ(layer->cut.cutCounter, 4);
  EXPECT_EQ(layer->cut.totalScore, 40);
  EXPECT_EQ(layer->level.movesLeft, 19);
}

TEST_F(ChainCutTest, AFingerPutDownDuringTheCutNeitherDrawsNorSpendsAnotherMove) {
  ASSERT_TRUE(play(level(board({"1 1 1 1", "2 2 2 2"}))));
  dragCells({0, 1, 2});
  // The last piece still waits for its blast; the finger comes down on it.
  dragCells({2, 3}, false);
  EXPECT_TRUE(layer->cut.chainWasCut);
  lift();
  advance(0.6);
  EXPECT_EQ(layer->level.movesLeft, 19);
  EXPECT_EQ(layer->cut.totalScore, 30);
  EXPECT_EQ(layer->board.boardCells[3].state, 1);
  EXPECT_EQ(layer->turn.honeyMaySpread, 1);
}

TEST_F(ChainCutTest, TheLastMoveSwitchesTouchOff) {
  ASSERT_TRUE(play(level(board({"1 1 1 2"}), "1,10", 1)));
  dragCells({0, 1, 2});
  EXPECT_EQ(layer->level.movesLeft, 0);
  EXPECT_FALSE(layer->isTouchEnabled());
}

TEST_F(ChainCutTest, AReleasedShortChainLosesItsRedCircleACutOneKeepsIt) {
  // A special-element piece brings the red circle at once.
  std::string specialFirst = board({"1 1 1"});
  ASSERT_TRUE(play(level(specialFirst), 3));
  // The mark is given by hand: board building leaves special elements to their own concern.
  engine::Sprite* mark = engine::Sprite::create("InvisibleGrid.png");
  ASSERT_NE(mark, nullptr);
  piece(0)->addChild(mark, 1, PieceTag::SpecialMark);
  dragCells({0, 1}, false);
  ASSERT_NE(layer->chain.redCircleSprite, nullptr);
  lift();
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
  EXPECT_EQ(layer->chain.redCircleSpin, nullptr);

  ASSERT_TRUE(play(level(specialFirst), 3));
  engine::Sprite* again = engine::Sprite::create("InvisibleGrid.png");
  piece(0)->addChild(again, 1, PieceTag::SpecialMark);
  dragCells({0, 1, 2});
  ASSERT_NE(layer->chain.redCircleSprite, nullptr);
  EXPECT_EQ(effectCount("Music/Red_Spin.mp3"), 1);
}

}  // namespace
}  // namespace play_testing
