#pragma once

#include "engine/core/Geometry.h"

class BlastPlayingScene;
namespace engine {
class Node;
}

// The booster bar as the buttons, the booster use, the purchase's and the
// coin store's call-backs and the continue's gifts share it.
namespace booster_bar {

// The booster tutorial's overlay, board and hand, or the caption or the hint's
// hand (one at a time).
void removeTutorialMarks(BlastPlayingScene& scene);
// The selection ends: spotlight, caption, the tutorial's finger and the
// buttons' light go, the pause button works again and no booster is selected.
void clearSelection(BlastPlayingScene& scene);
// The booster purchase opens over the level for booster kind k.
void openPurchase(BlastPlayingScene& scene, int booster);
// Button k shows the count of boosters k owned (its badge lifted by lift
// points) and so does the heads-up display.
void showOwned(BlastPlayingScene& scene, int booster, float lift);
// The pointing hand of the hint and the booster tutorial, playing movement.
void addHand(engine::Node* parent, engine::Vec2 at, int z, int movement, int tag = -1);

}  // namespace booster_bar
