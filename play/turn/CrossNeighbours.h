#pragma once

#include <array>

#include "play/board/BoardModel.h"

// The four cells beside a cell, in the order honey and brambles try them:
// above, right, below, left; -1 where the board ends (no wrap across rows).
inline std::array<int, 4> crossNeighbours(int cell) {
  const int column = cell % BoardColumns;
  return {cell >= BoardColumns ? cell - BoardColumns : -1, column < BoardColumns - 1 ? cell + 1 : -1,
          cell + BoardColumns < BoardCellCount ? cell + BoardColumns : -1, column > 0 ? cell - 1 : -1};
}
