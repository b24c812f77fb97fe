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
  // No cell yet, so the first chain of a level may start on cell 0 too.
  int lastTouchedCell = -1;
  int redCircleIndex = -1;
  engine::Sprite* redCircleSprite = nullptr;
  engine::Sprite* redCircleSpin = nullptr;
  // The finger came down while a cut was running: it draws nothing and its
  // release cuts nothing, since the running cut still owns the chain's counts.
  bool touchDuringCut = false;
};
