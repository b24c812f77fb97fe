// Bees fly from a blasted bee fruit to the piece most worth hitting and blast
// it with its four neighbours. A bee's tag names the cell it flies to, which
// keeps the pickers from sending anything else there.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/ShakeAction.h"
#include "play/board/BoardTags.h"
#include "play/board/GroundCode.h"
#include "play/end/LevelQuest.h"
#include "play/hud/ShowLevelTime.h"

namespace {

// Target codes that go down when a bee takes off, not when it hits.
constexpr int kBeeTargets[] = {13, 14};
constexpr int kMissesBeforeGivingUp = 3;
constexpr int kWaitsBeforeGivingUp = 5;
constexpr float kWaitSeconds = 0.4f;
constexpr float kRetrySpeed = 300;  // points a second

bool isColour(int code) { return code >= 1 && code <= 6; }

// The turn goes on as after any blast the bee made.
void handTurnOn(BlastPlayingScene& scene) {
  // The flag is armed a tenth of a second ahead of the drop, so keep this order when changing
  // either delay.
  scene.armOnce("Set_Drop_Flag", &BlastPlayingScene::Set_Drop_Flag, 0.3f);
  scene.armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, 0.4f);
}

// Removing the bee alone would leave the turn without the drop that normally follows its blast.
void giveUp(BlastPlayingScene& scene, engine::Node* bee) {
  bee->removeFromParent();
  handTurnOn(scene);
}

// The range check matters because other nodes carry tags beyond the cells, such as a bee's own,
// and an unchecked number could find one of them.
engine::Node* pieceIn(BlastPlayingScene& scene, int cell) {
  return cell >= 0 && cell < BoardCellCount ? scene.getChildByTag(cell) : nullptr;
}

// Each take-off counts for the bee targets still open.
void countBeeTargets(BlastPlayingScene& scene) {
  for (int slot = 0; slot < scene.targetSlotCount(); ++slot) {
    const int code = scene.targetCodeOf(slot);
    // A reference, so the decrement changes the scene's own count. Slots already at 0 are skipped,
    // which means the check below is armed only on the step from 1 to 0.
    int& left = scene.targets.targetLeft[slot];
    if (std::find(std::begin(kBeeTargets), std::end(kBeeTargets), code) == std::end(kBeeTargets) || left < 1) continue;
    --left;
    if (scene.level.levelHud) scene.level.levelHud->UpdateTargetLabel(slot, left);
    if (left == 0) scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 1.5f);
  }
}

// The four neighbours in the order they are blasted, each only on the board and in its own row or column.
std::vector<int> neighboursOf(int cell) {
  // The column tests stop a blast from wrapping round the edge: the first cell of the second row
  // has no left neighbour, although cell - 1 exists as the end of the row above. Cell 0 yields
  // only its right and lower neighbours.
  std::vector<int> cells;
  const int column = cell % BoardColumns;
  if (column > 0) cells.push_back(cell - 1);
  if (column < BoardColumns - 1) cells.push_back(cell + 1);
  if (cell >= BoardColumns) cells.push_back(cell - BoardColumns);
  if (cell < BoardCellCount - BoardColumns) cells.push_back(cell + BoardColumns);
  return cells;
}

engine::CallFuncN* arrival(BlastPlayingScene& scene) {
  return engine::CallFuncN::create([&scene](engine::Node* bee) { scene.BeeFlyingOverUpdate(bee); });
}

}  // namespace

void BlastPlayingScene::createBeeFly(engine::Vec2 position, int code) {
  if (!isColour(code)) return;
  const int cell = MagicGetFlyDotNum();
  // The count is shared by all bees in the air, so each new bee gives those still flying a fresh
  // allowance too.
  bees.beeMissCount = 0;
  engine::Node* target = pieceIn(*this, cell);
  if (!target) return;

  MusicPlayManager::instance().PlaySoundEffect("Music/Bee_Flying.mp3");
  engine::Armature* bee = engine::Armature::create("BeeAnimation");
  if (!bee) return;
  bee->setPosition(position);
  bee->setScale(1.2f);
  // From here on the tag reserves the target cell, and BeeFlyingOverUpdate reads the destination
  // back from it.
  addChild(bee, 4, BoardTag::Bee + cell);
  // Colours 1 to 6 map to movements 0 to 5.
  bee->getAnimation()->playByIndex(code - 1);

  // A hop sideways towards the target and away from it vertically, then a swing onto it.
  const engine::Vec2 to = target->getPosition();
  // From (100, 200) to a target at (300, 400) the hop ends at (150, 130): 50 towards it sideways,
  // 70 away from it vertically.
  const engine::Vec2 hop(to.x > position.x ? position.x + 50 : position.x - 50,
                         to.y < position.y ? position.y + 70 : position.y - 70);
  if (to.x > position.x) bee->setScaleX(-1);
  // Measured from the end of the hop, which can overshoot. With the bee at 100 and the target at
  // 120, the hop ends at 150 and the bee must turn left for the swing.
  const bool facesRight = to.x > hop.x;
  auto* face = engine::CallFuncN::create([this, facesRight](engine::Node* node) {
    facesRight ? BeeFlyingBodyRotateReverse(node) : BeeFlyingBodyRotate(node);
  });
  auto* swing = engine::BezierTo::create(1.2f, {hop, {hop.x, (to.y + hop.y) / 2}, to});
  bee->runAction(engine::Sequence::create(engine::MoveTo::create(0.35f, hop), engine::DelayTime::create(0.3f), face,
                                          engine::EaseOut::create(swing, 1), arrival(*this)));
  // Comes last, so a bee that found no target or couldn't be created counts for nothing.
  countBeeTargets(*this);
}

void BlastPlayingScene::BeeFlyingBodyRotate(engine::Node* bee) {
  if (bee) bee->setScaleX(1.1f);
}

void BlastPlayingScene::BeeFlyingBodyRotateReverse(engine::Node* bee) {
  if (bee) bee->setScaleX(-1.1f);
}

void BlastPlayingScene::BeeFlyingOverUpdate(engine::Node* bee) {
  if (!bee) return;
  // Tested before the target is looked at: after three arrivals without a hit, the fourth gives up
  // even if a piece is waiting.
  if (bees.beeMissCount >= kMissesBeforeGivingUp) {
    bees.beeMissCount = 0;
    return giveUp(*this, bee);
  }
  // Every arrival counts as a miss at first; a successful blast takes it back at the end.
  ++bees.beeMissCount;
  const int cell = BoardTag::cellOf(bee->getTag(), BoardTag::Bee);
  if (cell < 0) {
    bee->removeFromParent();
    return;
  }
  engine::Node* piece = getChildByTag(cell);
  // A falling piece isn't in its cell yet, so it is treated like a missing one and the bee looks
  // for another target.
  if (!piece || piece->getActionByTag(ActionTag::Falling)) {
    // The cast cuts a scale of 1.1 or -1.1 down to the 1 or -1 that RetryBeeFlight compares.
    RetryBeeFlight(bee, 0, bee->getPosition(), static_cast<int>(bee->getScaleX()));
    return;
  }

  MusicPlayManager::instance().PlaySoundEffect("Music/Bee_Bow.mp3");
  // Placed before the piece is blasted, while its position can still be read.
  level_effects::playOnce(*this, "ColorObstacleAnimation_1", piece->getPosition(), 3, 0);
  bee->removeFromParent();
  FruitCutedBow(piece);
  if (board.boardCells[cell].ground == GroundCode::CrossbarRight) {
    if (engine::Node* crossbar = getChildByTag(BoardTag::Crossbar + cell))
      crossbar->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.1f),
          engine::CallFuncN::create([this](engine::Node* node) { RemoveCrossBar(node); })));
  }
  int found = 0;
  for (int neighbour : neighboursOf(cell)) {
    engine::Node* hit = getChildByTag(neighbour);
    if (!hit) continue;
    // Counts only pieces that exist, so gaps add no delay: with the left neighbour missing, the
    // right one goes at 0.02 seconds and the one above at 0.04.
    ++found;
    hit->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.02f * static_cast<float>(found)),
        engine::CallFuncN::create([this](engine::Node* node) { FruitCutedBow(node); })));
  }
  runAction(engine::Sequence::create(ShakeAction::create(0.3f, 5),
                                     engine::CallFuncN::create([this](engine::Node* node) { SetPositionToZero(node); })));
  // Bees that land once the ending is being handled no longer count for the quest.
  if (end.endHandled == 0) ++end.levelQuestCounters[LevelQuest::Bee];
  handTurnOn(*this);
  --bees.beeMissCount;
}

void BlastPlayingScene::RetryBeeFlight(engine::Node* bee, int retries, engine::Vec2 position, int facing) {
  if (!bee) return;
  if (retries >= kWaitsBeforeGivingUp) return giveUp(*this, bee);
  const int cell = MagicGetFlyDotNum();
  engine::Node* piece = pieceIn(*this, cell);
  bee->stopAllActions();
  if (!piece) {
    bee->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWaitSeconds),
        engine::CallFuncN::create([this, retries, position, facing](engine::Node* node) {
          RetryBeeFlight(node, retries + 1, position, facing);
        })));
    return;
  }
  MusicPlayManager::instance().PlaySoundEffect("Music/Bee_Flying.mp3");
  const engine::Vec2 to = piece->getPosition();
  // An unmirrored bee, facing 1, looks left; it is flipped when the target lies to its right, and
  // the reverse for -1.
  if ((facing == 1 && position.x < to.x) || (facing == -1 && position.x > to.x)) bee->setScaleX(-bee->getScaleX());
  const engine::Vec2 way = to - position;
  // 300 points take 1 second; 60 would take 0.2 and are held at 0.8, 900 would take 3 and are cut
  // to 1.8.
  const float seconds = std::clamp(std::sqrt(way.x * way.x + way.y * way.y) / kRetrySpeed, 0.8f, 1.8f);
  // Moves the reservation to the new cell. It must be done before the bee arrives, or the arrival
  // would look at the old one.
  bee->setTag(BoardTag::Bee + cell);
  bee->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, to), arrival(*this)));
}
