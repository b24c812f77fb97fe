#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "engine/media/Sprite.h"
#include "support/LogCapture.h"

namespace {

using namespace play_testing;

class LevelFilesTest : public BoardFixture {};

// The authored levels are outside input as well: each one must read without a
// fault, and together they place every element code the board builds.
TEST_F(LevelFilesTest, EveryAuthoredLevelBuildsWithoutAFaultAndTheyPlaceEveryCode) {
  useLevelFile(testing_support::fixturePath("../../assets/LevelOfGuanKaList.plist"));
  std::set<int> codes, grounds, attrs;
  int levels = 0;
  for (int index = 0;; ++index) {
    testing_support::LogCapture log;
    BlastPlayingScene* layer = readLevelInPlace(setUpAt(index));
    ASSERT_TRUE(lastReadOk);
    if (index >= layer->record.levelCount) break;
    levels = layer->record.levelCount;
    EXPECT_EQ(log.count("level " + std::to_string(index) + ":"), 0u) << "level index " << index;
    for (const LineDataEntry& entry : layer->record.lineData) {
      codes.insert(entry.code);
      grounds.insert(entry.ground);
      attrs.insert(entry.attr);
    }
    scene()->removeAllChildren();
  }
  EXPECT_GE(levels, 60);
  // One code of every row of the element table; the file leaves out the
  // two-layer jar (-8), the drop gem (-14) and empty cells (0), which play makes.
  for (int code : {1,   7,   13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,
                   41,  51,  61,  91,  101, -1,  -2,  -3,  -5,  -6,  -7,  -9,  -10, -11, -12, -13, -15, -16,
                   -17, -18, -21, -31, -38, -40, -41, -44, -45, -46, -48, -50})
    EXPECT_EQ(codes.count(code), 1u) << "code " << code;
  EXPECT_EQ(grounds, (std::set<int>{0, 1, 2, 3, 4}));
  for (int attr : {0, 1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 21, 41, 101}) EXPECT_EQ(attrs.count(attr), 1u) << attr;
}

TEST_F(LevelFilesTest, TheShowcaseLevelShowsEveryKindOfCellOnOneBoard) {
  useLevelFile(testing_support::fixturePath("levels/Showcase.plist"));
  testing_support::LogCapture log;
  BlastPlayingScene* layer = readLevelInPlace(setUpAt(0));
  ASSERT_TRUE(lastReadOk);
  EXPECT_EQ(log.count("level 0:"), 0u);
  const BoardFields& board = layer->board;
  EXPECT_EQ(layer->record.lineData.size(), 72u);
  EXPECT_EQ(board.boardOffset.x, 0);
  EXPECT_EQ(board.boardOffset.y, 0);
  EXPECT_EQ(board.levelColours, (std::array<int, 6>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(board.barrelLayerCounts, (std::array<int, 3>{3, 2, 1}));
  EXPECT_EQ(board.jarLayerCounts, (std::array<int, 3>{3, 2, 1}));
  EXPECT_EQ(board.iceCount, 1 + 2 + 1 + 2);
  EXPECT_EQ(board.blueMonsterCellCount, 2);
  EXPECT_EQ(board.obstaclesOnBoard, 2);  // the fruit tree's rules hold with every obstacle beside it
  EXPECT_EQ(board.butterflyKind, 1);     // the pest comes after the chameleon
  EXPECT_EQ(board.snailsOnBoard, 1);
  EXPECT_EQ(board.hasDropPoints, 1);
  EXPECT_EQ(board.honeyMonsterCells[0], 22);
  EXPECT_EQ(layer->bears.bearCount, 2);
  EXPECT_EQ(layer->bears.bearHitPoints, (std::map<int, int>{{45, 60}, {60, 40}}));
  EXPECT_EQ(layer->machines.colourMachines[2].cell, 14);
  EXPECT_EQ(layer->turn.honeyOnBoard, 1);
  EXPECT_EQ(layer->turn.bramblesOnBoard, 1);
  EXPECT_EQ(layer->bombs.bombsOnBoard, 1);
  // Every listed cell has its tile; the exit on cell 66 is a frog hole on a pest level.
  for (int cell = 0; cell < 72; ++cell) EXPECT_NE(layer->getChildByTag(9000 + cell), nullptr) << cell;
  EXPECT_EQ(picture(layer->getChildByTag(9000 + 66)->getChildren().back()), "frog_heye.png");
  // Pieces with a record: every cell but the empty one, the boom boxes' anchors
  // and right cells of the 2x2 pieces, and the colour machine.
  EXPECT_EQ(board.fruitMap.size(), 72u - 1u - 2u - 2u - 1u);
}

}  // namespace
