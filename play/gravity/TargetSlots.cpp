/*
 * Bounds-checked lookups in the level's target list, where a slot takes two entries and its code
 * comes first: slot 2 reads index 4.
 */
#include <algorithm>

#include "play/BlastPlayingScene.h"
#include "play/gravity/GravityCells.h"

namespace gravity {

int targetSlotCount(const BlastPlayingScene& scene) {
  return std::clamp(scene.record.levelData.targetCount, 0, static_cast<int>(scene.targets.targetLeft.size()));
}

int targetCodeOf(const BlastPlayingScene& scene, int slot) {
  // A negative slot wraps here, but is rejected before use.
  const std::size_t at = static_cast<std::size_t>(slot) * 2;
  return slot >= 0 && at < scene.record.targetList.size() ? scene.record.targetList[at] : 0;
}

int firstSlotOf(const BlastPlayingScene& scene, int code) {
  for (int slot = 0; slot < targetSlotCount(scene); ++slot)
    if (targetCodeOf(scene, slot) == code) return slot;
  return -1;
}

}  // namespace gravity
