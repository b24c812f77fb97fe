/*
 * Checks the rules of chain drawing as plain functions, without a level or a clock. Tables of
 * cases cover which cells touch, which steps a crossbar refuses, which light and link pictures are
 * used, how line marks change the chain's state and its two queues, and how large the red circle
 * is. The state found by the line mark rules is the one that the queue rules take as input. Cells
 * are numbered row by row, eight to a row, on a board of 72.
 */
#include <gtest/gtest.h>

#include "play/board/GroundCode.h"
#include "play/chain/ChainRules.h"

namespace {

using chain_rules::LineQueue;

TEST(ChainRulesTest, NeighboursAreTheEightCellsAroundWithoutWrappingAtTheEdges) {
  struct Case {
    int from;
    int to;
    bool neighbours;
  };
  // Column and row must each differ by at most one. Cell 25 is two rows below 9, and 8 and 15
  // share a row but lie seven columns apart. Numbers off the board, -1 and 72, are refused as
  // well.
  const Case cases[] = {
      {9, 0, true},   {9, 1, true},   {9, 2, true},  {9, 8, true},   {9, 10, true},
      {9, 16, true},  {9, 17, true},  {9, 18, true}, {9, 9, false},  {9, 11, false},
      {9, 25, false}, {7, 8, false},  // the rightmost column and the leftmost of the next row
      {8, 7, false},  {15, 16, false}, {8, 15, false}, {0, -1, false}, {71, 72, false}, {63, 71, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_EQ(chain_rules::areNeighbours(c.from, c.to), c.neighbours);
  }
}

TEST(ChainRulesTest, CrossbarsRefuseTheStepsTheyWallOff) {
  // A right bar stands between a cell and the one to its right, a bottom bar between a cell and
  // the one below it. Steps up or left must therefore look at the bar of the cell they enter.
  constexpr int R = GroundCode::CrossbarRight;
  constexpr int B = GroundCode::CrossbarBottom;
  struct Bar {
    int cell;
    int ground;
  };
  struct Case {
    const char* step;
    int from;
    int to;
    std::vector<Bar> bars;
    bool refused;
  };
  // A diagonal step is stopped only when two bars of one kind form a wall across the 2 by 2 block
  // it crosses. From 9 to 18, bottom bars on 9 and 10 wall off the lower row, and right bars on 9
  // and 17 wall off the right column; one bar alone leaves a way round.
  const std::vector<Case> cases = {
      {"down past a bottom bar", 9, 17, {{9, B}}, true},
      {"down, bar elsewhere", 9, 17, {{17, B}}, false},
      {"up under a bottom bar", 17, 9, {{9, B}}, true},
      {"right past a right bar", 9, 10, {{9, R}}, true},
      {"left onto a right bar", 10, 9, {{9, R}}, true},
      {"left, bar on the start", 10, 9, {{10, R}}, false},
      {"down-right, one bottom bar", 9, 18, {{9, B}}, false},
      {"down-right, two bottom bars", 9, 18, {{9, B}, {10, B}}, true},
      {"down-right, two right bars", 9, 18, {{9, R}, {17, R}}, true},
      {"down-left, two bottom bars", 9, 16, {{9, B}, {8, B}}, true},
      {"down-left, two right bars", 9, 16, {{16, R}, {8, R}}, true},
      {"up-right, two right bars", 17, 10, {{17, R}, {9, R}}, true},
      {"up-right, two bottom bars", 17, 10, {{10, B}, {9, B}}, true},
      {"up-left, two bottom bars", 18, 9, {{9, B}, {10, B}}, true},
      {"up-left, two right bars", 18, 9, {{9, R}, {17, R}}, true},
      {"up-left, a corner of two kinds", 18, 9, {{9, B}, {17, R}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The braces zero every cell, so only the listed ones carry a bar. The loop assigns the ground
    // and does not combine it, so a second bar for the same cell would replace the first.
    std::array<BoardCell, BoardCellCount> cells{};
    for (const Bar& bar : c.bars) cells[bar.cell].ground = bar.ground;
    EXPECT_EQ(chain_rules::crossbarRefuses(cells, c.from, c.to), c.refused);
  }
}

TEST(ChainRulesTest, LightsByPieceKind) {
  struct Case {
    const char* piece;
    chain_rules::PieceLook look;
    const char* highlight;
    const char* red;
    bool pest;
  };
  // The last number of the look chooses the red light when that goes by colour: the colour ball
  // has 13 twice but ends in 2 and glows with Red_HLight2. The fourth number tells apart the
  // kinds, such as 64 for the painted egg and 55 for the pest.
  const Case cases[] = {
      {"fruit", {false, 3, false, 3, 3}, "Light3.png", "Red_HLight3.png", false},
      {"bee fruit", {true, 3, false, 3, 3}, "Bee_Light_Small.png", "Bee_Light_Red.png", false},
      {"colour ball", {false, 13, false, 13, 2}, "HLight_Bomb.png", "Red_HLight2.png", false},
      {"bomb fruit", {false, 2, true, 2, 2}, "HLight_Bomb.png", "Red_HLight_Bomb.png", false},
      {"painted egg", {false, 4, false, 64, 4}, "PaintedEgg_Light_Small.png", "PaintedEgg_Light_Red.png", false},
      {"pest", {false, 5, false, 55, 5}, "Pest_Light_Small.png", "Pest_Light_Red.png", true},
      {"chameleon", {false, 1, false, 41, 1}, "Chameleon_Light_Small.png", "Chameleon_Light_Red.png", false},
      {"coconut", {false, 14, false, 14, 14}, "Coconut_Light_Small.png", "Coconut_Light_Red.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    const chain_rules::ChainLight light = chain_rules::lightOf(c.look);
    EXPECT_EQ(light.highlight, c.highlight);
    EXPECT_EQ(light.red, c.red);
    EXPECT_EQ(light.pest, c.pest);
  }
}

TEST(ChainRulesTest, LinkSegmentsByDirectionTurnRedFromTheEleventhPiece) {
  struct Case {
    int x1, y1, x2, y2, slot;
    const char* picture;  // "" none
    int x, y;
  };
  // The position is the midpoint in whole points: 300 and 242 give 271, while 100 and 101 give
  // 100. A difference of one point still counts as straight. Slots count from 0, so slot 9 is the
  // tenth piece and slot 10 the eleventh, the first with a red link.
  const Case cases[] = {
      {100, 300, 100, 242, 1, "QX_Line_1.png", 100, 271},   // down
      {100, 300, 101, 358, 1, "QX_Line_1.png", 100, 329},   // up, a point off
      {100, 300, 158, 300, 2, "QX_Line_2.png", 129, 300},   // right
      {100, 300, 42, 301, 2, "QX_Line_2.png", 71, 300},     // left
      {100, 300, 158, 358, 3, "QX_Line_3.png", 129, 329},   // up-right
      {100, 300, 42, 242, 3, "QX_Line_3.png", 71, 271},     // down-left
      {100, 300, 158, 242, 4, "QX_Line_4.png", 129, 271},   // down-right
      {100, 300, 158, 300, 9, "QX_Line_2.png", 129, 300},
      {100, 300, 158, 300, 10, "QX_Red_Line_2.png", 129, 300},
      {100, 300, 158, 301, 3, "QX_Line_2.png", 129, 300},
      {100, 300, 158, 320, 3, "", 0, 0},                    // too flat for a diagonal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ") -> (" << c.x2 << "," << c.y2 << ")");
    const std::optional<chain_rules::LinkSegment> segment = chain_rules::linkSegment(c.x1, c.y1, c.x2, c.y2, c.slot);
    ASSERT_EQ(segment.has_value(), c.picture[0] != 0);
    // Where no link is expected the case ends here, because an empty optional must not be read.
    if (!segment) continue;
    EXPECT_EQ(segment->picture, c.picture);
    EXPECT_EQ(segment->x, c.x);
    EXPECT_EQ(segment->y, c.y);
  }
}

TEST(ChainRulesTest, LineMarksSetTheChainsLineState) {
  struct Case {
    int state;
    bool vertical;
    bool joining;
    int after;
    bool turns;
  };
  // State 0 stands for a horizontal line, 1 for a vertical one and 2 for a cross; -2 is idle and
  // -1 a line that was lost. Taking the horizontal mark out of a cross leaves 1, taking out the
  // vertical leaves 0. A mark turns only when it meets one of its own direction, since two
  // different ones already cross.
  const Case cases[] = {
      {-2, false, true, 0, false}, {-1, true, true, 1, false}, {1, false, true, 2, false},
      {0, false, true, 2, true},   // two horizontals cross: the second turns
      {1, true, true, 2, true},    {0, true, true, 2, false},  {2, false, true, 2, false},
      {2, false, false, 1, false}, {0, false, false, -1, false}, {2, true, false, 0, false},
      {1, true, false, -1, false}, {1, false, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.vertical ? " vertical" : " horizontal")
                                    << (c.joining ? " joins" : " leaves"));
    if (c.joining) {
      const chain_rules::MarkJoined joined = chain_rules::markJoins(c.state, c.vertical);
      EXPECT_EQ(joined.state, c.after);
      EXPECT_EQ(joined.turn, c.turns);
    } else {
      EXPECT_EQ(chain_rules::markLeaves(c.state, c.vertical), c.after);
    }
  }
}

// Fills the unused places with -1, the mark for no cell. The list must fit into the queue, as
// std::copy does not check its size.
LineQueue queue(std::initializer_list<int> head) {
  LineQueue q;
  q.fill(-1);
  std::copy(head.begin(), head.end(), q.begin());
  return q;
}

TEST(ChainRulesTest, LineQueuesFollowTheNewestChainedCell) {
  struct Case {
    const char* what;
    bool cutBack;
    int state;
    int cell;
    LineQueue h, v, hAfter, vAfter;
  };
  // A queue whose head shares the new cell's row, or column for the vertical one, only has its
  // head replaced: 12 after 10 stays in row 1 and 22 is kept. Otherwise it restarts from the new
  // cell, and a single line also clears the other queue. With an empty head, -1 / 8 is 0 and
  // matches row 0, but -1 % 8 is -1 and matches no column. In a cross, each queue is judged by
  // itself.
  const std::vector<Case> cases = {
      {"idle", false, -2, 10, queue({3, 5}), queue({4}), queue({3, 5}), queue({4})},
      {"horizontal, same row", false, 0, 12, queue({10, 22}), queue({4, 9}), queue({12, 22}), queue({4, 9})},
      {"horizontal, new row", false, 0, 20, queue({10, 22}), queue({4, 9}), queue({20}), queue({})},
      {"horizontal, empty head is row 0", false, 0, 3, queue({}), queue({4}), queue({3}), queue({4})},
      {"vertical, same column", false, 1, 18, queue({5}), queue({10, 22}), queue({5}), queue({18, 22})},
      {"vertical, new column", false, 1, 11, queue({5}), queue({10, 22}), queue({}), queue({11})},
      {"vertical, empty head matches no column", false, 1, 8, queue({5}), queue({}), queue({}), queue({8})},
      {"cross, row kept, column changed", false, 2, 11, queue({10, 5}), queue({10, 6}), queue({11, 5}), queue({11})},
      {"cut back, lost", true, -1, 10, queue({10, 5}), queue({10, 6}), queue({}), queue({})},
      {"cut back, cross", true, 2, 10, queue({10, 5}), queue({10, 6}), queue({10}), queue({10})},
      {"cut back, horizontal", true, 0, 12, queue({10, 22}), queue({4}), queue({12, 22}), queue({4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rules change both queues in place, so they get copies of the constant case.
    LineQueue h = c.h;
    LineQueue v = c.v;
    if (c.cutBack)
      chain_rules::queuesAfterCutBack(c.state, c.cell, h, v);
    else
      chain_rules::queuesAfterAppend(c.state, c.cell, h, v);
    EXPECT_EQ(h, c.hAfter);
    EXPECT_EQ(v, c.vAfter);
  }
}

TEST(ChainRulesTest, TheRedCircleGrowsWithThePiecesAfterIt) {
  // The first number is the index of the last piece, the second the index where the circle was
  // earned. Each further piece adds 0.2, from 1.0 at index 9 up to 1.6 at index 12, and more
  // pieces change nothing.
  EXPECT_FLOAT_EQ(chain_rules::redCircleScaleAfterAppend(9, 8), 1.0f);
  EXPECT_FLOAT_EQ(chain_rules::redCircleScaleAfterAppend(10, 8), 1.2f);
  EXPECT_FLOAT_EQ(chain_rules::redCircleScaleAfterAppend(11, 8), 1.4f);
  EXPECT_FLOAT_EQ(chain_rules::redCircleScaleAfterAppend(12, 8), 1.6f);
  EXPECT_FLOAT_EQ(chain_rules::redCircleScaleAfterAppend(20, 8), 1.6f);
  // Index 7 lies before the circle's own piece, so no scale is left. Cutting back to index 8 gives
  // 0.8, and at 14 the result is 1.4 where appending would give 1.6.
  EXPECT_FALSE(chain_rules::redCircleScaleAfterCutBack(7, 8).has_value());
  EXPECT_FLOAT_EQ(*chain_rules::redCircleScaleAfterCutBack(8, 8), 0.8f);
  EXPECT_FLOAT_EQ(*chain_rules::redCircleScaleAfterCutBack(9, 8), 1.0f);
  EXPECT_FLOAT_EQ(*chain_rules::redCircleScaleAfterCutBack(10, 8), 1.2f);
  EXPECT_FLOAT_EQ(*chain_rules::redCircleScaleAfterCutBack(14, 8), 1.4f);
}

}  // namespace
