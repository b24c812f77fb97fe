#pragma once

// Falling, refill and the keys entering the board.
struct GravityFields {
  int boardSettled = 1;
  int specialsPending = 0;
  int keysToDrop = 0;
  int keyDropColumn = -1;
  int butterflyStepAllowed = 0;
};
