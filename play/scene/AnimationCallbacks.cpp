// Call-backs that the level hands to skeletal animations and actions.

#include "app/MusicPlayManager.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"

void BlastPlayingScene::HelloOverCallback(engine::Armature* armature, engine::MovementEventType type,
                                          const std::string&) {
  // The mascot returns to its idle loop after every other movement.
  if (armature && type == engine::MovementEventType::Complete) armature->getAnimation()->playByIndex(1);
}

// Only the end of "Animation3" leads back to movement 0. Other movements that complete are left as
// they are.
void BlastPlayingScene::SnailOverCallback(engine::Armature* armature, engine::MovementEventType type,
                                          const std::string& movement) {
  if (armature && type == engine::MovementEventType::Complete && movement == "Animation3")
    armature->getAnimation()->playByIndex(0);
}

void BlastPlayingScene::ArmatureRemoveItself(engine::Armature* armature, engine::MovementEventType type,
                                             const std::string&) {
  // Other movement events leave the armature in place, so it stays until its movement has
  // completed.
  if (armature && type == engine::MovementEventType::Complete) armature->removeFromParent();
}

// Serves as the last step of action sequences, such as the fading reorder overlays, the gift
// banner and the star burst, so each leaves the scene once its effect is over.
void BlastPlayingScene::RemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}

// The unused float is the time step a scheduled call passes in.
void BlastPlayingScene::StartMonsterStartSound(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Monster/Start.mp3");
}
