/*
 * Recounts what a target slot still needs: it walks the scene's direct children for sprites in
 * flight, then writes the sum to the stored count and the HUD label.
 */
#include "play/turn/SlotCounts.h"

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace slot_counts {

int flying(const BlastPlayingScene& scene, std::string_view picture) {
  int count = 0;
  for (const engine::Node* child : scene.getChildren()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
    // The picture alone is not enough: a sprite with no TargetFlight action on it is left out.
    if (sprite && sprite->getPictureName() == picture && sprite->getActionByTag(ActionTag::TargetFlight)) ++count;
  }
  return count;
}

void setLeft(BlastPlayingScene& scene, int targetCode, int onBoard, std::string_view picture) {
  const int left = onBoard + flying(scene, picture);
  for (int slot = 0; slot < scene.targetSlotCount(); ++slot) {
    if (scene.targetCodeOf(slot) != targetCode) continue;
    scene.targets.targetLeft[slot] = left;
    if (scene.level.levelHud) scene.level.levelHud->UpdateTargetLabel(slot, left);
  }
}

}  // namespace slot_counts
