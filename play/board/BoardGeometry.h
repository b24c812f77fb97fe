#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "play/board/BoardModel.h"
#include "play/level/LevelRecord.h"

namespace board_geometry {

struct Centring {
  BoardOffset offset;
  int rowAdjust = -35;
};

// Offsets that centre the level's listed cells on the screen, and the row
// adjustment (-28 when they span all nine rows, else -35). Boards whose middle
// lies right of the screen's middle stay where they are.
Centring centre(const std::vector<LineDataEntry>& lineData);

// A cell's centre in design points: x = 8 + 58 col + 29 + offset x,
// y = 162 + row adjustment + 29 + 58 (8 - row) - offset y.
engine::Vec2 cellCentre(const BoardGeometry& geometry, const Centring& centring, int cell);

}  // namespace board_geometry
