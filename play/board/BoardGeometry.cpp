/*
 * Works out where the board stands on the screen: centre derives the shifts from the rows and
 * columns the level uses, and cellCentre applies them to a single cell. An empty list leaves both
 * shifts alone and gets the row adjustment of -35.
 */
#include "play/board/BoardGeometry.h"

#include <algorithm>

namespace board_geometry {

Centring centre(const std::vector<LineDataEntry>& lineData) {
  int minRow = -1, maxRow = -1, minCol = -1, maxCol = -1;
  for (const LineDataEntry& entry : lineData) {
    int row = entry.cell / BoardColumns;
    int col = entry.cell % BoardColumns;
    if (minRow < 0) {
      minRow = maxRow = row;
      minCol = maxCol = col;
      continue;
    }
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
    minCol = std::min(minCol, col);
    maxCol = std::max(maxCol, col);
  }

  Centring result;
  int columnSpan = maxCol - minCol;
  // An even span has a middle column, k + 1. Columns 2 to 4 give k = 2 and a shift of 29, which
  // puts column 3 at 8 + 174 + 29 + 29 = 240. An odd span has its middle between two columns and
  // is shifted only when it starts at column 0.
  if (columnSpan % 2 == 0) {
    int k = minCol + columnSpan / 2 - 1;
    if (k >= 0 && k <= 2) result.offset.x = 145 - 58 * k;
  } else if (minCol == 0 && maxCol <= 6) {
    result.offset.x = (7 - maxCol) * 29;
  }

  int rowSpan = maxRow - minRow;
  // The parity test is the reverse of the one for columns. Rows 0 to 5 span 5, so k = 1 and the
  // shift is 87; k = 3 gives -29, which moves the board up, as cellCentre subtracts this shift.
  if (rowSpan % 2 != 0) {
    int k = minRow + rowSpan / 2 - 1;
    if (k >= 0 && k <= 3) result.offset.y = 145 - 58 * k;
  } else if (minRow == 0 && maxRow <= 6) {
    result.offset.y = (8 - maxRow) * 29;
  }

  result.rowAdjust = rowSpan == 8 ? -28 : -35;
  return result;
}

engine::Vec2 cellCentre(const BoardGeometry& geometry, const Centring& centring, int cell) {
  int row = cell / BoardColumns;
  int col = cell % BoardColumns;
  int x = geometry.originX + geometry.cellWidth * col + geometry.cellWidth / 2 + centring.offset.x;
  // Row 0 is the top row, so the row is counted from the bottom to get a height.
  int y = geometry.originY + centring.rowAdjust + geometry.cellHeight / 2 + geometry.cellHeight * (BoardRows - 1 - row) -
          centring.offset.y;
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace board_geometry
