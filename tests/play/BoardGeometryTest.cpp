/*
 * Checks the offsets that centre a level's cells on the board, and the cell centres that follow
 * from them, against worked numbers for full, partial, shifted and empty boards.
 */
#include <gtest/gtest.h>

#include "play/board/BoardGeometry.h"

namespace {

// Both ends are included, and cells are numbered row * 8 + col. Each gets code 1 and nothing else.
std::vector<LineDataEntry> rectangle(int firstRow, int lastRow, int firstCol, int lastCol) {
  std::vector<LineDataEntry> cells;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int col = firstCol; col <= lastCol; ++col) cells.push_back({row * 8 + col, 0, 0, 1, 0});
  return cells;
}

struct Centre {
  int cell, x, y;
};

// Cells are 58 apart, so x is 37 + 58 * col + offset.x and y is 655 + rowAdjust - 58 * row -
// offset.y. In the 7 by 7 case one spare column gives 29 and two spare rows give 58; cell 27 (row
// 3, column 3) lands at 37 + 174 + 29 = 240 and 655 - 35 - 174 - 58 = 388.
TEST(BoardGeometry, TheOffsetsCentreTheLevelsCellsAndGiveTheCellCentres) {
  struct Case {
    const char* board;
    std::vector<LineDataEntry> cells;
    int offsetX, offsetY, rowAdjust;
    std::vector<Centre> centres;
  } cases[] = {
      {"full", rectangle(0, 8, 0, 7), 0, 0, -28, {{0, 37, 627}, {71, 443, 163}, {7, 443, 627}}},
      {"7 by 7", rectangle(0, 6, 0, 6), 29, 58, -35, {{0, 66, 562}, {27, 240, 388}, {54, 414, 214}}},
      {"columns 0..5", rectangle(0, 8, 0, 5), 58, 0, -28, {{0, 95, 627}}},
      {"columns 2..7", rectangle(0, 8, 2, 7), 0, 0, -28, {{2, 153, 627}}},
      {"columns 1..7", rectangle(0, 8, 1, 7), 0, 0, -28, {{1, 95, 627}}},
      {"columns 1..5", rectangle(0, 8, 1, 5), 29, 0, -28, {{1, 124, 627}, {5, 356, 627}}},
      {"columns 3..5", rectangle(0, 8, 3, 5), 0, 0, -28, {{3, 211, 627}}},
      {"rows 0..7, eight rows", rectangle(0, 7, 0, 7), 0, 29, -35, {{0, 37, 591}, {63, 443, 185}}},
      {"rows 0..4, five rows", rectangle(0, 4, 0, 7), 0, 116, -35, {{0, 37, 504}}},
      // An odd row span starting low moves the board up: the formula holds over the
      // "nothing moves up" remark.
      {"rows 1..8, shifted", rectangle(1, 8, 0, 7), 0, -29, -35, {{8, 37, 591}, {71, 443, 185}}},
      {"rows 2..6", rectangle(2, 6, 0, 7), 0, 0, -35, {{16, 37, 504}}},
      {"one cell", rectangle(3, 3, 3, 3), 29, 0, -35, {{27, 240, 446}}},
      {"empty", {}, 0, 0, -35, {}},
  };
  for (const Case& c : cases) {
    board_geometry::Centring centring = board_geometry::centre(c.cells);
    EXPECT_EQ(centring.offset.x, c.offsetX) << c.board;
    EXPECT_EQ(centring.offset.y, c.offsetY) << c.board;
    EXPECT_EQ(centring.rowAdjust, c.rowAdjust) << c.board;
    // The empty board lists no centres, so just its offsets are checked.
    for (const Centre& centre : c.centres) {
      engine::Vec2 at = board_geometry::cellCentre(BoardGeometry{}, centring, centre.cell);
      EXPECT_EQ(at.x, centre.x) << c.board << " cell " << centre.cell;
      EXPECT_EQ(at.y, centre.y) << c.board << " cell " << centre.cell;
    }
  }
}

}  // namespace
