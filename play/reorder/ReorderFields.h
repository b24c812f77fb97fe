#pragma once

// The board reorder and the check that calls it.
struct ReorderFields {
  // From the pieces' flight to the middle until they are back in their cells;
  // the finger draws no chain meanwhile.
  bool running = false;
  // Reorders since the check last found a move; after a few the board counts
  // as one that cannot be reordered.
  int reordersWithoutMove = 0;
};
