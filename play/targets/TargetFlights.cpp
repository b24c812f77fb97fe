// Pieces that count for a target fly to its icon; their arrival lowers what
// is left, shows it, and on the last arrival starts the win check.

#include <cmath>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/hud/ShowLevelTime.h"
#include "play/scene/LevelSceneTags.h"
#include "play/targets/TargetCode.h"

namespace {


// A piece leaving the board gives its cell tag up, so that looking a cell up
// by tag finds the piece the refill puts there, never one on its way out.
void leaveBoardTags(engine::Node* node) {
  if (node->getTag() >= 0 && node->getTag() < BoardCellCount) node->setTag(-1);
}

bool isValidSlot(int slot) { return slot >= 0 && slot < 4; }

void bumpIcon(engine::Node* icon, int code) {
  if (!icon) return;
  const bool big = code == TargetCode::Key || code == TargetCode::BlueMonster;
  const float duration = big ? 0.2f : 0.15f;
  icon->setScale(0.8f);
  icon->runAction(engine::Sequence::create(engine::ScaleTo::create(duration, big ? 1.0f : 0.9f),
                                           engine::ScaleTo::create(duration, 0.8f)));
}

void playTargetEffect(BlastPlayingScene& scene, engine::Vec2 at, int movement) {
  engine::Armature* effect = scene.level.targetEffectArmature;
  if (!effect) return;
  effect->setPosition(at);
  effect->getAnimation()->playByIndex(movement);
}

int piecesOnBoard(const BlastPlayingScene& scene, int first, int last) {
  int count = 0;
  for (const BoardCell& cell : scene.board.boardCells) count += cell.code >= first && cell.code <= last ? 1 : 0;
  return count;
}

// The arrival slot: the first icon standing where the node ended. Flights end
// on the icon's point, which is whole, so the node's point is rounded against
// the float error of the curve's last step.
int arrivalSlot(const BlastPlayingScene& scene, const engine::Node* node) {
  const long x = std::lround(node->getPositionX());
  for (int k = 0; k < scene.targetSlotCount(); ++k)
    if (static_cast<long>(scene.targets.targetIconPoints[k].x) == x) return k;
  return 0;
}

bool anyTargetLeft(const BlastPlayingScene& scene) {
  for (int k = 0; k < scene.targetSlotCount(); ++k)
    if (scene.targets.targetLeft[k] >= 1) return true;
  return false;
}

// The last target is met: an open popup (the continue offer) goes away and the win check follows.
void lastTargetMet(BlastPlayingScene& scene) {
  if (scene.boosters.boosterSpotlight) {
    scene.boosters.boosterSpotlight->removeFromParent();
    scene.boosters.boosterSpotlight = nullptr;
  }
  if (engine::Node* popup = scene.getChildByTag(scene_tags::LevelPopup)) {
    scene.end.continueCount = 0;
    scene.end.endHandled = 0;
    GlobalData::instance().SetFailType(0);
    popup->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, {0, 700}),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
  }
  // A loss already under way would leave the win check nothing to do.
  scene.reconsiderPendingLoss(1.5f);
  scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 1.5f);
}

void keyArrived(BlastPlayingScene& scene, engine::Node* node, int slot) {
  MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
  TargetFields& targets = scene.targets;
  GravityFields& gravity = scene.gravity;
  if (targets.keysFlying >= 1) --targets.keysFlying;
  const int keysComing = gravity.keysToDrop + piecesOnBoard(scene, ElementCode::Key, ElementCode::Key) + targets.keysFlying;
  if (keysComing < targets.targetLeft[slot]) {
    gravity.keyDropColumn = scene.ChooseTheKeyTag();
    ++gravity.keysToDrop;
  }
  if (targets.keysFlying >= 1) return;
  playTargetEffect(scene, node->getPosition(), 0);
  scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 0.4f);
}

// Blue monsters and gems end with the effect, the loss taken back and a quick win check.
void finishCollected(BlastPlayingScene& scene, engine::Node* node) {
  if (scene.targets.keysFlying < 1) playTargetEffect(scene, node->getPosition(), 3);
  scene.reconsiderPendingLoss(0.4f);
  scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 0.4f);
}

}  // namespace

void BlastPlayingScene::TheCutFlyToTarget(engine::Node* node, int cell, int slot) {
  if (!node || cell < 0 || cell >= BoardCellCount || !isValidSlot(slot)) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/KeyDrop.mp3");
  leaveBoardTags(node);
  node->setLocalZOrder(3);
  const BoardCell& from = board.boardCells[cell];
  auto* curve = engine::CardinalSplineTo::create(
      1.7f, {engine::Vec2(static_cast<float>(from.x), static_cast<float>(from.y)), targets.targetIconPoints[slot]}, 0.3f);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::EaseOut::create(curve, 0.5f),
                                           engine::CallFuncN::create([this](engine::Node* arrived) { TargetUpdate(arrived); })));
  // Pieces still arriving may yet win the level.
  reconsiderPendingLoss(1.7f);
}

void BlastPlayingScene::FruitFlyToTarget(engine::Node* node, int slot) {
  if (!node || !isValidSlot(slot)) return;
  node->removeChildByTag(PieceTag::HorizontalLine);
  node->removeChildByTag(PieceTag::VerticalLine);
  if (engine::Action* idle = node->getActionByTag(ActionTag::SpecialIdle)) {
    node->stopAction(idle);
    node->removeChildByTag(PieceTag::Effect);
  }
  node->removeChildByTag(PieceTag::Highlight);
  node->setScale(1);
  leaveBoardTags(node);
  node->setLocalZOrder(3);
  node->stopAllActions();

  const engine::Vec2 start = node->getPosition() + engine::Vec2(-30, -40);
  const engine::Vec2 icon = targets.targetIconPoints[slot];
  const engine::BezierConfig curve{start, {start.x, (start.y + icon.y) / 2}, icon};
  auto* flight = engine::Sequence::create(
      engine::MoveTo::create(0.3f, start), engine::EaseOut::create(engine::BezierTo::create(0.9f, curve), 1),
      engine::CallFuncN::create([this](engine::Node* arrived) { TargetUpdate(arrived); }));
  flight->setTag(ActionTag::TargetFlight);
  node->runAction(flight);
}

void BlastPlayingScene::TargetUpdate(engine::Node* node) {
  if (!node) return;
  // A score level has no slot to lower (nothing flies to it but by mistake).
  const int slot = targetSlotCount() > 0 ? arrivalSlot(*this, node) : -1;
  if (slot < 0) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) board.fruitMap.erase(sprite);
    node->removeFromParent();
    return;
  }
  const int code = targetCodeOf(slot);
  int& left = targets.targetLeft[slot];
  if (left >= 1) {
    --left;
    if (level.levelHud) level.levelHud->UpdateTargetLabel(slot, left);
    bumpIcon(getChildByTag(BoardTag::TargetIcon + slot), code);
    if (left == 0 && !anyTargetLeft(*this)) lastTargetMet(*this);
  }

  switch (code) {
    case TargetCode::Key:
      keyArrived(*this, node, slot);
      break;
    case TargetCode::BlueMonster:
      // The monster shrinks away by itself; it keeps no record to erase.
      MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
      node->runAction(engine::Sequence::create(
          engine::ScaleTo::create(0.3f, 0.3f),
          engine::CallFuncN::create([this](engine::Node* monster) { RemoveItself(monster); })));
      finishCollected(*this, node);
      return;
    case TargetCode::Ice:
      playTargetEffect(*this, node->getPosition(), 2);
      break;
    case TargetCode::Pest:
      if (piecesOnBoard(*this, ElementCode::PestFirst, 56) + pests.pestsToSpawn < left) ++pests.pestsToSpawn;
      break;
    case TargetCode::Gem:
      MusicPlayManager::instance().PlaySoundEffect("Music/TargetShow.mp3");
      if (left == 0) {
        record.levelData.boxRates.fill(0);
        record.levelData.radishBoxRates.fill(0);
      }
      finishCollected(*this, node);
      break;
    default:
      break;
  }
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) board.fruitMap.erase(sprite);
  node->removeFromParent();
}
