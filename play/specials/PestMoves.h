#pragma once

class BlastPlayingScene;

// What a pest does in the creatures' step after a move.
namespace pest_moves {

// The pest on cell climbs: it escapes off the top of the board, swaps places
// with the nearest piece up to three rows above it, or stays.
void climb(BlastPlayingScene& scene, int cell);

}  // namespace pest_moves
