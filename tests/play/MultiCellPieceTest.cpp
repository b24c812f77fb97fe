#include <gtest/gtest.h>

#include "play/board/MultiCellPiece.h"

namespace {

std::array<BoardCell, BoardCellCount> boardWith(const std::vector<std::pair<int, int>>& codes) {
  std::array<BoardCell, BoardCellCount> cells{};
  for (const auto& [cell, code] : codes) {
    cells[cell].state = 1;
    cells[cell].code = code;
  }
  return cells;
}

TEST(MultiCellPiece, EveryCellOfABlockFindsItsAnchor) {
  // A 2x2 with its anchor at 10 and a 3x3 centred on 45, side by side.
  auto cells = boardWith({{10, 16}, {11, 17}, {18, 18}, {19, 19},
                          {36, 24}, {37, 25}, {38, 26}, {44, 23}, {45, 20}, {46, 21}, {52, 27}, {53, 22}, {54, 23}});
  struct Case {
    int cell, anchor;
  } cases[] = {{10, 10}, {11, 10}, {18, 10}, {19, 10}, {36, 45}, {37, 45}, {38, 45}, {44, 45},
               {45, 45}, {46, 45}, {52, 45}, {53, 45}, {54, 45}, {0, -1},  {-1, -1}, {72, -1}};
  for (const Case& c : cases) EXPECT_EQ(multi_cell::anchorCellOf(cells, c.cell), c.anchor) << c.cell;
}

TEST(MultiCellPiece, APartWhoseAnchorIsMissingOrAcrossARowEdgeHasNone) {
  // A 17 at the start of a row must not find a 16 at the end of the row above.
  auto cells = boardWith({{15, 16}, {16, 17}, {30, 28}, {31, 20}, {40, 23}, {29, 20}, {38, 23}, {60, 19}});
  EXPECT_EQ(multi_cell::anchorCellOf(cells, 16), -1);
  EXPECT_EQ(multi_cell::anchorCellOf(cells, 40), -1);  // 31 + 9 wraps into the next row but one
  EXPECT_EQ(multi_cell::anchorCellOf(cells, 30), -1);  // 28 has no place in the block
  EXPECT_EQ(multi_cell::anchorCellOf(cells, 38), 29);  // 23 below-right of the centre
  EXPECT_EQ(multi_cell::anchorCellOf(cells, 60), -1);  // no 16 above-left
}

TEST(MultiCellPiece, CoveredCellsComeInTheOrderPiecesArePlaced) {
  EXPECT_EQ(multi_cell::coveredCells(10, 16), (std::vector<int>{10, 11, 18, 19}));
  EXPECT_EQ(multi_cell::coveredCells(45, 20), (std::vector<int>{45, 46, 53, 54, 36, 37, 38, 44, 52}));
  EXPECT_EQ(multi_cell::coveredCells(71, 16), (std::vector<int>{71}));
  std::vector<int> codes;
  for (const multi_cell::Part& part : multi_cell::partsOf(20)) codes.push_back(part.code);
  EXPECT_EQ(codes, (std::vector<int>{21, 22, 23, 24, 25, 26, 23, 27}));
}

}  // namespace
