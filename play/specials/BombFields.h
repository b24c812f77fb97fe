#pragma once

#include <array>

#include "play/FilledArray.h"

// Bomb countdowns by cell (-1 no bomb).
struct BombFields {
  std::array<int, 72> bombCountdown = filledArray<72>(-1);
  int bombsOnBoard = 0;
};
