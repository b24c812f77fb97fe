#pragma once

#include <array>
#include <vector>

// A space-portal pair; -1 while the board names no such cell.
struct PortalPair {
  int entrance = -1;
  int exit = -1;
};

// Rolling roads and space portals.
struct RoadFields {
  bool roadsOnBoard = false;
  int roadStepDue = 0;
  std::vector<std::vector<int>> roadList;  // cells of each traced road in travel order
  int roadCount = 0;
  int roadsRolling = 0;
  std::array<PortalPair, 20> portalTable{};  // pairs 1..19
};
