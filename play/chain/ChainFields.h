#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "play/FilledArray.h"

namespace engine {
class Sprite;
}

// The chain the finger is drawing.
struct ChainFields {
  engine::Vec2 touchPoint;
  std::array<int, 72> chainCells = filledArray<72>(-1);
  int chainLength = 0;
  int ChainType = 0;
  int LineComboState = -2;
  int lastTouchedCell = 0;
  int redCircleIndex = -1;
  engine::Sprite* redCircleSprite = nullptr;
  engine::Sprite* redCircleSpin = nullptr;
};
