#pragma once

class BlastPlayingScene;
namespace engine {
class Node;
}

// Steps that the phases of the bonus time share.
namespace bonus_time {

// What one move left is worth when it is not played out.
constexpr int PointsPerMove = 180;

// The piece shows a line clearer's mark.
bool carriesLineClearer(const engine::Node* piece);
// The piece of a cell, null when the cell holds none.
engine::Node* pieceAt(const BlastPlayingScene& scene, int cell);
// The moves left turn into points; the stars rise to the score's and never fall.
void scoreMovesLeft(BlastPlayingScene& scene);
// While stars are still to light, the star bar heads for the score.
void aimStarBarAtScore(BlastPlayingScene& scene);
// The level's end after delay; the bonus asks for it once, whichever phase asks first.
void endLevel(BlastPlayingScene& scene, float delay);

}  // namespace bonus_time
