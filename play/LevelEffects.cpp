/*
 * Puts short-lived visuals on the play scene as children with a z order and a tag; when a visual
 * cannot be created, null is returned before the scene is touched. The two playOnce forms share
 * one helper that places the animation and hooks up its removal, and differ just in choosing the
 * movement by index or by name. The shake adds no child: it runs an action sequence on the scene
 * itself.
 */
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

namespace {

// An animation at a point that removes itself when its movement ends; not yet playing.
engine::Armature* removedAtEnd(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int tag) {
  engine::Armature* animation = engine::Armature::create(name);
  if (!animation) return nullptr;
  animation->setPosition(at);
  scene.addChild(animation, z, tag);
  // The callback is set before playOnce starts a movement, so the end of that movement cannot be
  // missed. It holds the scene by reference, so the scene must outlive the animation.
  animation->getAnimation()->setMovementEventCallback(
      [&scene](engine::Armature* armature, engine::MovementEventType type, const std::string& played) {
        scene.ArmatureRemoveItself(armature, type, played);
      });
  return animation;
}

}  // namespace

engine::Armature* playOnce(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int movement,
                           int tag) {
  engine::Armature* animation = removedAtEnd(scene, name, at, z, tag);
  if (animation) animation->getAnimation()->playByIndex(movement);
  return animation;
}

engine::Armature* playOnce(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z,
                           std::string_view movement, int tag) {
  engine::Armature* animation = removedAtEnd(scene, name, at, z, tag);
  if (animation) animation->getAnimation()->play(movement);
  return animation;
}

engine::Sprite* picture(BlastPlayingScene& scene, std::string_view name, engine::Vec2 at, int z, int tag) {
  engine::Sprite* sprite = engine::Sprite::create(name);
  if (!sprite) return nullptr;
  sprite->setPosition(at);
  scene.addChild(sprite, z, tag);
  return sprite;
}

void shakeLayer(BlastPlayingScene& scene, float seconds, float strength, float after) {
  ShakeAction* shake = ShakeAction::create(seconds, strength);
  if (!shake) return;
  // CallFuncN hands over the node running the sequence, here the scene, so the reset to zero comes
  // after the shake is over.
  scene.runAction(engine::Sequence::create(
      engine::DelayTime::create(after), shake,
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.SetPositionToZero(node); })));
}

}  // namespace level_effects
