#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PlayFixture.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kLineBlastQuest = 12;

class LineClearTest : public PlayFixture {
 protected:
  // Runs frame by frame from now and notes when the pieces now in these cells
  // were blasted (their record gone), counted from now.
  std::map<int, double> blastTimes(const std::vector<int>& cells, double seconds) {
    std::map<int, engine::RefPtr<engine::Sprite>> held;
    for (int cell : cells) held[cell] = layer->board.boardCells[cell].sprite;
    std::map<int, double> times;
    const double start = now();
    while (now() - start < seconds) {
      frames(1);
      for (const auto& [cell, sprite] : held)
        if (!times.count(cell) && !layer->board.fruitMap.contains(sprite.get())) times[cell] = now() - start;
    }
    return times;
  }
  std::set<int> squares() const {
    std::set<int> cells;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (layer->getChildByTag(BoardTag::LinePreview + cell)) cells.insert(cell);
    return cells;
  }
  void release(int cell) { touchUp(centre(cell).x, centre(cell).y); }
  engine::Node* mark(int cell, int tag) const { return piece(cell)->getChildByTag(tag); }
};

const char* kOdd = "2 3 2 3 2 3 2 3";
const char* kEven = "3 2 3 2 3 2 3 2";

TEST_F(LineClearTest, AChainWithBothClearersSweepsItsRowAndColumnFromItsNewestPiece) {
  // Row 2 holds the chain 16, 17 (horizontal clearer), 18 (vertical clearer).
  ASSERT_TRUE(play(level(board({kOdd, kEven, "1 1/0/0/5 1/0/0/6 2 3 2 3 2", kOdd, kEven}), "21,5")));
  dragCells({16, 17, 18}, false);
  release(18);
  const std::map<int, double> times = blastTimes({19, 20, 21, 22, 23, 10, 2, 26, 34, 8, 9}, 1.2);

  // The row goes rightwards from the newest piece first, the column upwards
  // first; each cell 0.1 s after the one before, the newest piece itself first.
  const std::map<int, double> expected = {{19, 0.2}, {20, 0.3}, {21, 0.4}, {22, 0.5}, {23, 0.6},
                                          {10, 0.2}, {2, 0.3},  {26, 0.4}, {34, 0.5}};
  for (const auto& [cell, at] : expected) {
    SCOPED_TRACE(cell);
    ASSERT_TRUE(times.count(cell));
    EXPECT_NEAR(times.at(cell), at, 2 * kFrame);
  }
  EXPECT_FALSE(times.count(8));
  EXPECT_FALSE(times.count(9));

  // One count of the line-blast target and of the daily quest for each clearer.
  EXPECT_EQ(layer->targets.targetLeft[0], 3);
  EXPECT_EQ(layer->end.levelQuestCounters[kLineBlastQuest], 2);
  EXPECT_EQ(effectCount("Music/Bow-timefruit.mp3"), 2);
  // The blast phase ends 2 s after the last line.
  EXPECT_NEAR(dueIn("Set_Drop_Flag"), 2.0 - 1.2, 3 * kFrame);
}

TEST_F(LineClearTest, ALineTurnsAClearerItMeetsAlongItsWayWhichThenFiresOnceAcross) {
  // The chain 0, 1, 2 carries a row clearer; the row also holds a row clearer
  // (4) and a column clearer (6) that are not chained.
  ASSERT_TRUE(play(level(board({"1 1 1/0/0/5 2 2/0/0/5 3 2/0/0/6 3", kEven, kOdd, kEven}), "21,10")));
  dragCells({0, 1, 2}, false);
  advance(0.5);
  // The row clearer met along its way turns and queues its column; the
  // column clearer queues its column as it stands.
  EXPECT_FLOAT_EQ(mark(4, PieceTag::HorizontalLine)->getRotation(), 90);
  EXPECT_FLOAT_EQ(mark(6, PieceTag::VerticalLine)->getRotation(), 0);
  EXPECT_EQ(layer->lines.lineQueueV[0], 4);
  EXPECT_EQ(layer->lines.lineQueueV[1], 6);
  EXPECT_EQ(squares(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 12, 20, 28, 14, 22, 30}));

  release(2);
  const std::map<int, double> times = blastTimes({12, 20, 28, 14, 22, 30, 9, 11}, 1.0);
  for (int cell : {12, 20, 28, 14, 22, 30}) EXPECT_TRUE(times.count(cell)) << cell;
  EXPECT_FALSE(times.count(9));
  EXPECT_FALSE(times.count(11));
  EXPECT_TRUE(squares().empty());
  // Three lines: the chain's row and the two columns; the turned clearer fired once.
  EXPECT_EQ(layer->targets.targetLeft[0], 7);
  EXPECT_EQ(layer->end.levelQuestCounters[kLineBlastQuest], 3);
}

TEST_F(LineClearTest, PreviewSquaresShowTheReachOfTheLineThatTheReleaseClears) {
  struct Case {
    const char* what;
    const char* row;  // the chain is 2, 3 (a row clearer), 4
    bool lightUncovered;
    std::set<int> reach;
  };
  const std::set<int> wholeRow{0, 1, 2, 3, 4, 5, 6, 7};
  const std::set<int> fromCell1{1, 2, 3, 4, 5, 6, 7};
  const Case cases[] = {
      // Without obstacles on the board nothing stops a line.
      {"a statue on a board without obstacles", "2 -38 1 1/0/0/5 1 3 2 3", false, wholeRow},
      {"a box two cells left", "2 -11 1 1/0/0/5 1 3 2 3", false, fromCell1},
      {"a barrel", "2 -1 1 1/0/0/5 1 3 2 3", false, wholeRow},
      {"a covered street light", "2 -44 1 1/0/0/5 1 3 2 3", false, fromCell1},
      {"an uncovered street light", "2 -44 1 1/0/0/5 1 3 2 3", true, wholeRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board({c.row, kOdd}))));
    if (c.lightUncovered) piece(1)->removeChildByTag(PieceTag::Inner);
    dragCells({2, 3, 4}, false);
    advance(0.2);
    EXPECT_EQ(squares(), c.reach);

    release(4);
    const std::map<int, double> times = blastTimes({0, 5, 6, 7}, 1.0);
    EXPECT_EQ(times.count(0) == 1, c.reach.count(0) == 1);
    EXPECT_TRUE(times.count(7));
    EXPECT_TRUE(squares().empty());
  }
}

TEST_F(LineClearTest, ALineSkipsAColourBallAndBreaksTheCrossbarsAcrossIt) {
  // A column clearer at 9 is blasted on its own; the column holds a colour
  // ball (17), a bottom crossbar (25) and a right-edge crossbar (33).
  ASSERT_TRUE(play(level(board({kOdd, "3 2/0/0/6 3 2 3 2 3 2", "2 13 2 3 2 3 2 3", "3 2/0/3 3 2 3 2 3 2",
                                "2 3/0/2 2 3 2 3 2 3"}))));
  layer->FruitCutedBow(piece(9));
  const std::map<int, double> times = blastTimes({1, 17, 25, 33}, 0.8);
  EXPECT_TRUE(times.count(1));
  EXPECT_FALSE(times.count(17));
  EXPECT_NEAR(times.at(25), 0.4, 2 * kFrame);
  EXPECT_EQ(layer->getChildByTag(BoardTag::Crossbar + 25), nullptr);
  EXPECT_EQ(layer->board.boardCells[25].ground, 0);
  EXPECT_NE(layer->getChildByTag(BoardTag::Crossbar + 33), nullptr);
}

TEST_F(LineClearTest, TheWavesRunOutwardsToTheirBlockerOrOffTheBoard) {
  // A box three cells left of the clearer; nothing stops the line on the right.
  ASSERT_TRUE(play(level(board({"-11 2 3 1/0/0/5 2 3 2 3", kEven}))));
  const float start = piece(3)->getPositionX();
  layer->FruitCutedBow(piece(3));
  std::vector<engine::RefPtr<engine::Node>> waves;
  for (engine::Node* child : layer->getChildren()) {
    auto* wave = dynamic_cast<engine::Armature*>(child);
    if (wave && wave->getArmatureName() == "BurstWaveAnimation") waves.emplace_back(wave);
  }
  ASSERT_EQ(waves.size(), 2u);
  advance(0.8);
  std::vector<float> ends;
  for (const auto& wave : waves) {
    EXPECT_EQ(wave->getParent(), nullptr);
    ends.push_back(wave->getPositionX() - start);
  }
  std::sort(ends.begin(), ends.end());
  // The box's centre is 174 points away: the wave stops 140 short of it.
  EXPECT_NEAR(ends[0], -(174 - 140), 1);
  EXPECT_NEAR(ends[1], 450, 1);
}

}  // namespace
}  // namespace play_testing
