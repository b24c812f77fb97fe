/*
 * Works out where the cells of a 2x2 or 3x3 piece lie, from fixed tables of offsets and part
 * codes. coveredCells goes from the anchor out to the parts, anchorCellOf goes back from a part to
 * its anchor, and both step through cellAt, which refuses to leave the board.
 */
#include "play/board/MultiCellPiece.h"

#include <vector>

namespace multi_cell {

namespace {

constexpr Part kSmallParts[] = {{1, 0, 17}, {0, 1, 18}, {1, 1, 19}};
// The left cell (-1, 0) is listed before the below-right one, so that a 23
// first looks for the anchor on its right, as the codes are told apart.
constexpr Part kBigParts[] = {{1, 0, 21},  {0, 1, 22},  {1, 1, 23},  {-1, -1, 24},
                              {0, -1, 25}, {1, -1, 26}, {-1, 0, 23}, {-1, 1, 27}};
// Holds the entries of kBigParts with only the left 23 moved to the front, since kBigParts has to
// keep the placing order.
constexpr Part kBigLookup[] = {{-1, 0, 23}, {1, 0, 21},  {0, 1, 22},  {1, 1, 23},
                               {-1, -1, 24}, {0, -1, 25}, {1, -1, 26}, {-1, 1, 27}};

}  // namespace

std::span<const Part> partsOf(int anchorCode) {
  if (anchorCode == 16) return kSmallParts;
  if (anchorCode == 20) return kBigParts;
  return {};
}

int cellAt(int cell, int dx, int dy) {
  if (cell < 0 || cell >= BoardCellCount) return -1;
  // Column and row are checked apart so that a step cannot wrap: cell 7 with dx 1 gives column 8
  // and so -1, not cell 8.
  int col = cell % BoardColumns + dx;
  int row = cell / BoardColumns + dy;
  if (col < 0 || col >= BoardColumns || row < 0 || row >= BoardRows) return -1;
  return row * BoardColumns + col;
}

int anchorCellOf(const std::array<BoardCell, BoardCellCount>& cells, int cell) {
  if (cell < 0 || cell >= BoardCellCount) return -1;
  int code = cells[cell].code;
  if (isAnchorCode(code)) return cell;
  int anchorCode = anchorCodeOf(code);
  std::span<const Part> lookup = anchorCode == 20 ? std::span<const Part>(kBigLookup) : partsOf(anchorCode);
  for (const Part& part : lookup) {
    if (part.code != code) continue;
    // For a 23 in cell 20 the first entry tries cell 21; if no 20 stands there, the later entry
    // tries cell 11.
    int anchor = cellAt(cell, -part.dx, -part.dy);
    if (anchor >= 0 && cells[anchor].code == anchorCode) return anchor;
  }
  return -1;
}

std::vector<int> coveredCells(int anchorCell, int anchorCode) {
  std::vector<int> covered;
  if (anchorCell < 0 || anchorCell >= BoardCellCount || !isAnchorCode(anchorCode)) return covered;
  covered.push_back(anchorCell);
  for (const Part& part : partsOf(anchorCode))
    if (int cell = cellAt(anchorCell, part.dx, part.dy); cell >= 0) covered.push_back(cell);
  return covered;
}

}  // namespace multi_cell
