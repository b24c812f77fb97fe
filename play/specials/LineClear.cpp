// A line clearer fires its row or column: the layer shakes, two waves run
// out to the blockers (or off the board), and the cells are blasted one
// after another, 0.1 s apart.

#include <algorithm>
#include <cmath>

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
#include "play/specials/LineSpan.h"
#include "play/targets/TargetCode.h"

namespace {

constexpr float kSweepStep = 0.1f;
constexpr float kWaveReach = 450;
constexpr float kWaveTime = 0.7f;
constexpr int kWaveLength = 140;  // a wave stops this short of its blocker

// One wave of a line: where it heads and the blocker it heads for (-1 none).
struct Wave {
  engine::Vec2 heading;  // unit step along the line
  int blocker;
};

void sendWave(BlastPlayingScene& scene, engine::Vec2 from, const Wave& wave, bool vertical) {
  engine::Armature* animation = engine::Armature::create("BurstWaveAnimation");
  if (!animation) return;
  animation->setPosition(from);
  if (vertical)
    animation->setRotation(wave.heading.y > 0 ? -90.f : 90.f);
  else if (wave.heading.x < 0)
    animation->setScaleX(-1);
  scene.addChild(animation, 1);
  animation->getAnimation()->playByIndex(0);

  engine::Vec2 move = wave.heading * kWaveReach;
  float seconds = kWaveTime;
  if (wave.blocker >= 0) {
    const BoardCell& stop = scene.board.boardCells[wave.blocker];
    const float along = vertical ? static_cast<float>(stop.y) - from.y : static_cast<float>(stop.x) - from.x;
    const int d = static_cast<int>(std::fabs(along));
    move = wave.heading * static_cast<float>(std::max(0, d - kWaveLength));
    seconds = std::clamp(static_cast<float>(d) * kWaveTime / (vertical ? 400.f : 450.f), 0.3f, 0.5f);
  }
  animation->runAction(engine::Sequence::create(
      engine::MoveBy::create(seconds, move),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
}

// The first line-special target counts the line; its last one arms the win check.
void countLineTarget(BlastPlayingScene& scene) {
  const int slot = scene.targetSlotOf(TargetCode::LineBlast);
  if (slot < 0) return;
  int& left = scene.targets.targetLeft[slot];
  if (left < 1) return;
  --left;
  if (scene.level.levelHud) scene.level.levelHud->UpdateTargetLabel(slot, left);
  if (left == 0) scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 1.5f);
}

}  // namespace

void BlastPlayingScene::CrossFruitBow(engine::Vec2 position, int cell, int direction) {
  if (cell < 0 || cell >= BoardCellCount) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/Bow-timefruit.mp3");
  if (end.endHandled != 1) ++end.levelQuestCounters[LevelQuest::LineBlast];
  if (ShakeAction* shake = ShakeAction::create(0.25f, 3))
    runAction(engine::Sequence::create(
        shake, engine::CallFuncN::create([this](engine::Node* node) { SetPositionToZero(node); })));

  const bool vertical = direction == line_span::Vertical;
  const line_span::Blockers blockers = line_span::blockersOf(*this, cell, direction);
  const engine::Vec2 highWay = vertical ? engine::Vec2(0, 1) : engine::Vec2(1, 0);
  sendWave(*this, position, {highWay, blockers.high}, vertical);
  sendWave(*this, position, {-highWay, blockers.low}, vertical);

  CrossLineBow(direction, blockers.low, blockers.high, cell);
  countLineTarget(*this);
  unschedule("Set_Drop_Flag");
  armOnce("Set_Drop_Flag", &BlastPlayingScene::Set_Drop_Flag, 2.0f);
}

void BlastPlayingScene::CrossLineBow(int direction, int lowBlocker, int highBlocker, int cell) {
  ++cut.specialsFired;
  const bool vertical = direction == line_span::Vertical;
  const int barGround = vertical ? GroundCode::CrossbarBottom : GroundCode::CrossbarRight;
  int handled = 0;
  for (int target : line_span::sweepOrder(cell, direction, {lowBlocker, highBlocker})) {
    const float delay = static_cast<float>(++handled) * kSweepStep;
    level.cutRunning = 1;
    engine::Node* piece = getChildByTag(target);
    // A colour ball in the line is left alone.
    if (piece && !piece->getChildByTag(PieceTag::Effect))
      piece->runAction(engine::Sequence::create(
          engine::DelayTime::create(delay),
          engine::CallFuncN::create([this](engine::Node* node) { FruitCutedBow(node); })));
    engine::Node* bar = getChildByTag(BoardTag::Crossbar + target);
    if (bar && board.boardCells[target].ground == barGround)
      bar->runAction(engine::Sequence::create(
          engine::DelayTime::create(delay),
          engine::CallFuncN::create([this](engine::Node* node) { RemoveCrossBar(node); })));
  }
}

void BlastPlayingScene::RemoveCrossBar(engine::Node* crossbar) {
  if (!crossbar) return;
  const int cell = BoardTag::cellOf(crossbar->getTag(), BoardTag::Crossbar);
  level_effects::burst(*this, "CrossbarSpiece1.plist", crossbar->getPosition(), 2);
  crossbar->removeFromParent();
  if (cell >= 0) board.boardCells[cell].ground = GroundCode::None;
}

// The end of a shake: the node is back in its place.
void BlastPlayingScene::SetPositionToZero(engine::Node* node) {
  if (node) node->setPosition(0, 0);
}
