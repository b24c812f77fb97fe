#pragma once

#include <vector>

// The bonus time after a win.
struct BonusFields {
  std::vector<int> bonusCells;  // cells of line clearers collected for firing, at most six
  bool levelEndArmed = false;   // the bonus has handed the level to its end once
};
