#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"

// A space-portal pair; -1 while the board names no such cell.
struct PortalPair {
  int entrance = -1;
  int exit = -1;
};

// A piece moving along a road during a road step. The piece keeps the tag of
// the cell it left until it arrives; where it is heading lives here, so that
// no node tag range is spent on roads.
struct RoadRider {
  engine::RefPtr<engine::Sprite> piece;
  int road = 0;      // index in roadList
  int position = 0;  // the place in the road of the cell it is moving to
};

// Rolling roads and space portals.
struct RoadFields {
  bool roadsOnBoard = false;
  int roadStepDue = 0;
  std::vector<std::vector<int>> roadList;  // cells of each traced road in travel order
  int roadCount = 0;
  int roadsRolling = 0;
  std::vector<RoadRider> riders;  // the pieces of the road step under way
  std::array<PortalPair, 20> portalTable{};  // pairs 1..19
};
