#pragma once

namespace engine {
class Sprite;
}

// What a move did, as the turn end takes it over from the chain and the cut:
// the praise and the bombs' countdown read this copy, so a new finger that
// starts the next chain meanwhile changes neither.
struct MoveTally {
  int chainLength = 0;
  int specialsFired = 0;
  bool chainWasCut = false;
};

// The turn end: the knife, honey and brambles.
struct TurnFields {
  engine::Sprite* knifeSprite = nullptr;
  int honeyOnBoard = 0;
  int honeyMaySpread = 1;
  int bramblesOnBoard = 0;
  int bramblesMayGrow = 0;
  MoveTally praisedMove;  // the move ShowGoodTip praises and counts bombs for
};
