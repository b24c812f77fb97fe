/*
 * Measures the motion DropFruitDown gives a piece: how long a fall lasts, the squash on landing
 * and the way through a portal. The tests call it directly on a piece of a small board, then step
 * frame by frame while the piece counts as falling, reading its position, scale and opacity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GravityFixture.h"

namespace {

using namespace play_testing;

class DropMotionTest : public GravityFixture {
 protected:
  // Frames until the piece's fall (action tag 10) is over, in seconds.
  double fallSeconds(engine::Node* piece) {
    const double start = now();
    while (falling(piece) && now() - start < 3) frames(1);
    return now() - start;
  }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(DropMotionTest, AFallTakesLongerTheMoreRowsItCoversAndNewFruitsWaitAndFadeInFirst) {
  struct Case {
    int rows;
    std::uint8_t opacity;
    double seconds;  // to the cell centre, bounce included
  };
  // The fall time grows with the rows up to 0.6 s, so 5 and 8 rows take equally long. A faint
  // piece first waits 0.14, 0.12 or 0.1 s for 1, 2 or 3 rows, then falls as long as an opaque one:
  // 0.1 + 0.35 + 0.04 for three.
  const Case cases[] = {
      {1, 255, 0.2 + 0.04},  {2, 255, 0.2 + 0.04},         {3, 255, 0.35 + 0.04},
      {4, 255, 0.45 + 0.04}, {5, 255, 0.6 + 0.04},         {8, 255, 0.6 + 0.04},
      {1, 100, 0.14 + 0.24}, {2, 100, 0.12 + 0.24},        {3, 100, 0.1 + 0.39},
  };
  build(columnCells(0, 0, 8));
  engine::Sprite* piece = pieceAt(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows at opacity " << int(c.opacity));
    // One sprite serves all cases, so its place and opacity are put back each time.
    piece->setPosition(centreOf(0));
    piece->setOpacity(c.opacity);
    const int destination = c.rows * BoardColumns;
    layer->DropFruitDown(piece, destination, 0);
    // The tag names the destination as soon as the fall starts.
    EXPECT_EQ(piece->getTag(), destination);
    if (c.opacity < 252) {
      frames(6);  // 0.1 s: still waiting, still faint
      EXPECT_EQ(piece->getOpacity(), c.opacity);
      EXPECT_EQ(piece->getPosition(), centreOf(0));
    }
    // The six frames already spent waiting are added back.
    EXPECT_NEAR(fallSeconds(piece) + (c.opacity < 252 ? 0.1 : 0), c.seconds, kFrame + 1e-6);
    EXPECT_EQ(piece->getPosition(), centreOf(destination));
    EXPECT_EQ(piece->getOpacity(), 255);
    advance(1);  // the landing squash
  }
}

TEST_F(DropMotionTest, ALandedPieceSquashesAndSpringsBackToItsSize) {
  build(columnCells(0, 0, 1));
  engine::Sprite* piece = pieceAt(0);
  layer->DropFruitDown(piece, 8, 0);
  fallSeconds(piece);
  advance(0.15);
  EXPECT_NEAR(piece->getScaleX(), 1.4, 0.05);
  EXPECT_NEAR(piece->getScaleY(), 0.6, 0.05);
  advance(0.6);
  EXPECT_FLOAT_EQ(piece->getScaleX(), 1);
  EXPECT_FLOAT_EQ(piece->getScaleY(), 1);
}

TEST_F(DropMotionTest, APortalFallShrinksIntoTheEntranceAndComesOutJustAboveTheExit) {
  build({{17, 3, 0, 0, 21}, {5, 4, 0, 0, 41}});
  engine::Sprite* piece = pieceAt(17);
  piece->setOpacity(100);
  // The last argument is the portal's entrance cell; the straight falls above pass 0.
  layer->DropFruitDown(piece, 5, 17);
  const engine::Vec2 entrance = centreOf(17);
  const engine::Vec2 outOfExit = centreOf(5) + engine::Vec2(0, 10);
  float lowest = entrance.y;
  float smallest = 1;
  bool seenAtTheExit = false;
  while (falling(piece) && now() < 5) {
    frames(1);
    lowest = std::min(lowest, piece->getPositionY());
    smallest = std::min(smallest, piece->getScale());
    // Remembers a match from any frame, since the piece is at this point only briefly.
    seenAtTheExit = seenAtTheExit || piece->getPosition() == outOfExit;
  }
  // A quarter of a cell (14 points) into the portal, and no further.
  EXPECT_LT(lowest, entrance.y - 10);
  EXPECT_GE(lowest, entrance.y - 14 - 1e-3);
  EXPECT_LT(smallest, 0.5f);
  EXPECT_TRUE(seenAtTheExit);
  EXPECT_EQ(piece->getPosition(), centreOf(5));
  EXPECT_EQ(piece->getOpacity(), 255);
  EXPECT_EQ(piece->getTag(), 5);
}

}  // namespace
