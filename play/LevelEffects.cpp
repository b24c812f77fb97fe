#include "play/LevelEffects.h"

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/ShakeAction.h"

namespace level_effects {

engine::ParticleSystem* burst(BlastPlayingScene& scene, std::string_view plist, engine::Vec2 at, int z, int tag) {
  engine::ParticleSystem* particles = engine::ParticleSystem::create(plist);
  if (!particles) return nullptr;
  particles->setPosition(at);
  particles->setAutoRemoveOnFinish(true);
  scene.addChild(particles, z, tag);
  return particles;
}

engine::Armature* playOnce(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int movement,
                           int tag) {
  engine::Armature* animation = engine::Armature::create(name);
  if (!animation) return nullptr;
  animation->setPosition(at);
  scene.addChild(animation, z, tag);
  animation->getAnimation()->setMovementEventCallback(
      [&scene](engine::Armature* armature, engine::MovementEventType type, const std::string& played) {
        scene.ArmatureRemoveItself(armature, type, played);
      });
  animation->getAnimation()->playByIndex(movement);
  return animation;
}

engine::Sprite* picture(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int tag) {
  engine::Sprite* sprite = engine::Sprite::create(name);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  scene.addChild(sprite, z, tag);
  return sprite;
}

void shake(BlastPlayingScene& scene) {
  ShakeAction* shaking = ShakeAction::create(0.5f, 10);
  if (!shaking) return;
  scene.runAction(engine::Sequence::create(
      shaking, engine::CallFuncN::create([&scene](engine::Node* node) { scene.SetPositionToZero(node); })));
}

}  // namespace level_effects
