#pragma once

class BlastPlayingScene;
namespace engine {
class Node;
}

// A selected booster is spent on the piece under the finger.
namespace booster_use {

void spend(BlastPlayingScene& scene, engine::Node* piece);

}  // namespace booster_use
