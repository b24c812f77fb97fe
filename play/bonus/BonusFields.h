#pragma once

#include <vector>

// The bonus time after a win.
struct BonusFields {
  std::vector<int> bonusCells;
};
