#pragma once

namespace engine {
class Sprite;
}

// The turn end: the knife, honey and brambles.
struct TurnFields {
  engine::Sprite* knifeSprite = nullptr;
  int honeyOnBoard = 0;
  int honeyMaySpread = 1;
  int bramblesOnBoard = 0;
  int bramblesMayGrow = 0;
};
