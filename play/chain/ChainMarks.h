#pragma once

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Node;
}

// What chaining puts on a piece and on the board: the flash, the pulse, the
// tone, the light, the red glow of long chains, the line specials' state and
// the red circle that sits on the newest piece.
namespace chain_marks {

// A new piece joins at slot n: flash, pulse, tone, light, red glow and its line marks.
void markChained(BlastPlayingScene& scene, engine::Node* piece, int cell, int n);
// The piece leaves the chain: it stops pulsing, shrinks back to rest and loses its lights and rings.
void unchain(engine::Node* piece);
// The line specials' state once the piece's marks have left the chain.
int stateWithoutMarksOf(int state, const engine::Node* piece);

// The red circle and its spin, gone.
void removeRedCircle(BlastPlayingScene& scene);
// The red circle and its spin move to a point; a missing spin is made there.
// Appending plays the red circle's sound with a new spin; cutting back makes it quietly.
void moveRedCircle(BlastPlayingScene& scene, engine::Vec2 at, bool appending);

}  // namespace chain_marks
