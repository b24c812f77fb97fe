#pragma once

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Sprite;
}

// Putting what a painted egg hatched onto the board.
namespace egg_hatching {

// The picture becomes the piece of cell: it grows in from nothing, gets a
// record of code placed at recordAt, and fills the cell.
void placePiece(BlastPlayingScene& scene, engine::Sprite* picture, int cell, int code, engine::Vec2 recordAt);

// A whole bear monster (anchorCode 16 or 20) from the egg of eggCell, its
// anchor moved until the bear lies on the board, with picture as the anchor's
// piece. False, and the board unchanged, when another bear or boom box stands
// in the way.
bool placeBear(BlastPlayingScene& scene, int eggCell, int anchorCode, engine::Sprite* picture);

}  // namespace egg_hatching
