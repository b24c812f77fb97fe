#pragma once

#include <array>
#include <string>

#include "engine/core/Geometry.h"

// The rules of the target slots that need no scene: how far the board caps an
// amount, where each icon sits on the target bar and which picture it shows.
namespace target_rules {

// What the built board can supply of the capped targets.
struct BoardSupply {
  int blueMonsterCells = 0;
  int iceCovers = 0;
  std::array<int, 3> jarLayers{};     // jars of at least 1, at least 2, 3 layers
  std::array<int, 3> barrelLayers{};  // the same for barrels
};

// The amount of a (code, amount) pair once the board has capped it.
int cappedAmount(int code, int amount, const BoardSupply& supply, int levelIndex);

// The score goal of a "NumOfTarget" holding one value; 0 when it holds pairs.
constexpr int ScoreGoalFrom = 101;

// The height of the upper icon line: six sevenths of the screen plus 30.
float iconLineY(engine::Size visible);
// Where the icon of a slot sits, for a "NumOfTarget" of valueCount values.
engine::Vec2 iconPosition(int slot, int valueCount, engine::Size visible);
// Where the score goal sits on a score level.
engine::Vec2 scoreGoalPosition(engine::Size visible);

// The picture of a target code on the bar; an empty picture when the code has none.
struct TargetIcon {
  std::string picture;
  int opacity = 255;
};
TargetIcon iconOf(int targetCode);

}  // namespace target_rules
