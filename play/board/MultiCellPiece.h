#pragma once

#include <array>
#include <span>
#include <vector>

#include "play/board/BoardModel.h"

// Bear monsters and boom boxes cover a 2x2 block (anchor code 16 at its
// top-left) or a 3x3 block (anchor code 20 at its centre); every other cell of
// the block carries a part code. This is the one place that says which code
// sits where, for board building, blasts, bears, boom boxes and eggs alike.
//
//   2x2:  16 17      3x3:  24 25 26
//         18 19            23 20 21
//                          27 22 23
//
// The 3x3 block's left and below-right cells both carry 23; the left one is
// told apart by the anchor on its right. Code 28 belongs to the 3x3 codes but
// has no place in the block.
namespace multi_cell {

struct Part {
  int dx;  // columns from the anchor
  int dy;  // rows from the anchor (down is positive)
  int code;
};

// The covered cells other than the anchor, in the order the egg generator
// places a bear: 2x2 +1, +8, +9; 3x3 +1, +8, +9, -9, -8, -7, -1, +7.
std::span<const Part> partsOf(int anchorCode);

constexpr bool isAnchorCode(int code) { return code == 16 || code == 20; }
// Any cell of a multi-cell piece, anchors included (16..28).
constexpr bool isMultiCellCode(int code) { return code >= 16 && code <= 28; }
// The anchor code of the block a code belongs to (16 or 20), 0 for other codes.
constexpr int anchorCodeOf(int code) {
  return code >= 16 && code <= 19 ? 16 : code >= 20 && code <= 28 ? 20 : 0;
}

// The cell at (dx, dy) from a cell, or -1 off the board.
int cellAt(int cell, int dx, int dy);

// The anchor cell of the block that the cell belongs to, read from the
// board's codes: the cell itself for an anchor, -1 when the cell's code has
// no place in a block or no matching anchor stands where it should.
int anchorCellOf(const std::array<BoardCell, BoardCellCount>& cells, int cell);

// The cells a block covers, anchor first, then partsOf() order; cells off the board are left out.
std::vector<int> coveredCells(int anchorCell, int anchorCode);

}  // namespace multi_cell
