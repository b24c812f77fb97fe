#pragma once

#include <map>

// Bear monsters, by anchor cell.
struct BearFields {
  int bearCount = 0;
  int attackedBear = 0;
  int pendingBearHits = 0;
  std::map<int, int> bearHitPoints;
  std::map<int, int> bearAttackCount;
};
