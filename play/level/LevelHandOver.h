#pragma once

#include <functional>

#include "app/LevelData.h"

// What reading a level record asks of the player's data, and what it hands
// back. The scene fills these from GlobalData; tests fill them by hand.
struct LevelReadInputs {
  int totalCoin = 0;         // GlobalData::getTotalCoin
  int dynamicDifficult = 0;  // GlobalData::getDynamicDifficult
};

struct LevelHandOver {
  std::function<void(const LevelData&)> setCurrentLevelData;  // GlobalData::setCurrentLevelData
  std::function<void(int)> setLimitMoves;                      // GlobalData::SetLimitMoves
};

// The player's values and hand-over of the running game (GlobalData).
LevelReadInputs playerLevelInputs();
LevelHandOver playerLevelHandOver();
