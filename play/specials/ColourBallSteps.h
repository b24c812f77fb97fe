#pragma once

#include "engine/core/Geometry.h"

class BlastPlayingScene;
struct ColourBallFields;
namespace engine {
class Node;
}

// Steps that the colour ball's files and the bonus time share.
namespace colour_ball {

// Two balls closer than this to each other met as neighbours.
constexpr float NeighbourReach = 90;
// secondBallCell carries this on top of the partner's cell once the two met as neighbours.
constexpr int NeighboursMet = 100;

// The partner's cell, without the neighbours' mark; -1 when no pair is under way.
int partnerCell(const ColourBallFields& balls);
// The board cell that holds piece, -1 when none does. A piece's tag is its
// cell, but a piece riding a road is looked for on the board itself.
int cellOfPiece(const BlastPlayingScene& scene, const engine::Node* piece);
// The ball flies to the centre of cell in seconds and joins the ball there.
void flyInto(BlastPlayingScene& scene, engine::Node* ball, int cell, float seconds);
// A started ball gives up its own sequence and flies, trailing a rainbow, into its partner.
void flyToPartner(BlastPlayingScene& scene, engine::Node* ball, float seconds);
float distance(engine::Vec2 a, engine::Vec2 b);

}  // namespace colour_ball
