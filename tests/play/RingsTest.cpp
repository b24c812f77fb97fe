/*
 * Checks the rings that a long chain puts on its pieces and the line clearer that a ringed fruit
 * yields once cut. The finger is held down after the drag so that the rings can be read from the
 * chain, and lifted afterwards to start the cut. The second test then follows the spark from its
 * wait above the moving board to its flight and removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "engine/core/Ref.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

constexpr int kFirstRingedLevel = 2;

class RingsTest : public PlayFixture {
 protected:
  // The ring tag of each chained cell that carries one, in chain order.
  std::vector<std::pair<int, int>> rings() const {
    std::vector<std::pair<int, int>> found;
    for (int cell : chain())
      for (int tag : {PieceTag::HorizontalRing, PieceTag::VerticalRing})
        if (piece(cell)->getChildByTag(tag)) found.emplace_back(cell, tag);
    return found;
  }
  // A piece with both kinds of line counts once.
  int lineClearers() const {
    int count = 0;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (piece(cell) && (piece(cell)->getChildByTag(PieceTag::HorizontalLine) ||
                          piece(cell)->getChildByTag(PieceTag::VerticalLine)))
        ++count;
    return count;
  }
};

const char* kRed = "1 1 1 1 1 1 1 1";
const char* kOdd = "2 3 2 3 2 3 2 3";
const char* kEven = "3 2 3 2 3 2 3 2";
// Along the top row, back along the second.
const std::vector<int> kPath{0, 1, 2, 3, 4, 5, 6, 7, 15, 14, 13, 12, 11};

TEST_F(RingsTest, EveryThirdPieceFromTheSeventhGetsARingOfAlternatingKind) {
  constexpr int H = PieceTag::HorizontalRing;
  constexpr int V = PieceTag::VerticalRing;
  struct Case {
    int length;
    int levelIndex;
    std::vector<std::pair<int, int>> rings;
  };
  // Rings fall on chain positions 7, 10 and 13. Along the path these are cells 6, 14 and 11,
  // because the second row is walked from right to left.
  const Case cases[] = {
      {6, kFirstRingedLevel, {}},
      {7, kFirstRingedLevel, {{6, H}}},
      {10, kFirstRingedLevel, {{6, H}, {14, V}}},
      {13, kFirstRingedLevel, {{6, H}, {14, V}, {11, H}}},
      {13, kFirstRingedLevel - 1, {}},  // the first two levels have none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " on level " << c.levelIndex);
    ASSERT_TRUE(play(level(board({kRed, kRed, kOdd})), 1, c.levelIndex));
    // The finger stays on the last cell, since the rings are read from a chain that is still being
    // drawn.
    dragCells(std::vector<int>(kPath.begin(), kPath.begin() + c.length), false);
    advance(0.1);
    EXPECT_EQ(rings(), c.rings);
    lift();
  }
}

TEST_F(RingsTest, ARingedFruitsSparkWaitsWhileTheBoardMovesThenMakesALineClearer) {
  ASSERT_TRUE(play(level(board({kRed, kRed, kOdd, kEven, kOdd})), 1, kFirstRingedLevel));
  // Nine pieces stop one short of the second ring, so exactly one spark is expected.
  dragCells(std::vector<int>(kPath.begin(), kPath.begin() + 9), false);
  advance(0.1);
  ASSERT_EQ(rings(), (std::vector<std::pair<int, int>>{{6, PieceTag::HorizontalRing}}));
  lift();

  ASSERT_TRUE(advanceUntil(2, [this] { return layer->getChildByTag(BoardTag::WaitingHorizontalSpark) != nullptr; }));
  // The reference keeps the spark alive after the layer drops it, so that its parent can still be
  // read below.
  const engine::RefPtr<engine::Node> spark = layer->getChildByTag(BoardTag::WaitingHorizontalSpark);
  EXPECT_EQ(layer->gravity.boardSettled, 0);
  const float waitingAt = spark->getPositionY();
  advance(0.2);
  EXPECT_GT(spark->getPositionY(), waitingAt);
  // While it waits the spark rises, but without the flight action.
  EXPECT_EQ(spark->getActionByTag(ActionTag::SparkFlight), nullptr);

  // It leaves only once nothing moves any more.
  ASSERT_TRUE(advanceUntil(10, [&] { return spark->getTag() != BoardTag::WaitingHorizontalSpark; }));
  EXPECT_EQ(layer->gravity.boardSettled, 1);
  EXPECT_NE(spark->getActionByTag(ActionTag::SparkFlight), nullptr);
  ASSERT_TRUE(advanceUntil(1, [&] { return spark->getParent() == nullptr; }));
  EXPECT_EQ(lineClearers(), 1);
  // The count of flights under way has to return to zero once the spark has landed.
  EXPECT_EQ(layer->rings.flyDotsPending, 0);
}

}  // namespace
}  // namespace play_testing
