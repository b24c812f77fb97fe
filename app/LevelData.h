#pragma once

#include <array>

// The record of the level being played, handed to GlobalData by the level
// scene and read by the heads-up display and the in-level popups. Every member
// is a signed 32-bit integer; the order is the hand-over order.
struct LevelData {
  struct IconPos {
    int x = 0;
    int y = 0;
  };

  int startMoves = 0;
  int scoreMode = 0;
  int bombRate = 0;
  int shellRate = 0;
  int targetCount = 0;
  std::array<int, 3> barrelRates{};
  std::array<int, 3> boxRates{};
  std::array<int, 3> radishBoxRates{};
  std::array<int, 4> targetCodes{};
  std::array<int, 4> targetStartCounts{};
  int energyColor = 0;
  int energyAmount = 0;
  std::array<IconPos, 4> targetIconPos{};
};
