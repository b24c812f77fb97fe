#pragma once

class BlastPlayingScene;
namespace engine {
class Node;
}

namespace bomb_countdown {

// The piece of cell when it carries a bomb mark, else null.
engine::Node* bombPiece(const BlastPlayingScene& scene, int cell);
// Every bomb on the board is one move nearer: at 0 it explodes, otherwise its
// badge shows the new count. A count whose piece has lost its bomb mark is cleared.
void step(BlastPlayingScene& scene);

}  // namespace bomb_countdown
