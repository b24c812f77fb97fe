/*
 * When the "hit" movement of an armature completes, movement 1 follows; other events and movements
 * change nothing.
 */
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"

void BlastPlayingScene::HoneyMonsterCallback(engine::Armature* armature, engine::MovementEventType type,
                                             const std::string& movement) {
  if (type == engine::MovementEventType::Complete && movement == "hit") armature->getAnimation()->playByIndex(1);
}
