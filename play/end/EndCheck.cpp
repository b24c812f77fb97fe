// The end check after every move and every arrival at a target: won, lost,
// or the five-moves warning; and the one way a pending loss is looked at again.

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelEnd.h"
#include "play/scene/LevelSceneTags.h"

namespace {

constexpr float kOutOfMovesRecheck = 1.2f;
constexpr float kHeldLossWait = 1.0f;
constexpr int kWarningMoves = 5;
constexpr int kWarningFromLevelIndex = 5;

bool anyTargetLeft(const BlastPlayingScene& scene) {
  for (int k = 0; k < scene.targetSlotCount(); ++k)
    if (scene.targets.targetLeft[k] > 0) return true;
  return false;
}

bool targetsMet(const BlastPlayingScene& scene) {
  if (scene.record.levelData.scoreMode == 1) return scene.cut.totalScore >= scene.targets.targetLeft[0];
  return !anyTargetLeft(scene);
}

// The end check runs no sooner than delay from now: a check already due
// earlier would look before the pieces it waits for have arrived.
void checkNoSoonerThan(BlastPlayingScene& scene, float delay) {
  for (const engine::TimerInfo& timer : engine::Director::instance().getScheduler().pending(&scene))
    if (timer.name == "CheckTargetOver" && timer.untilNext < delay) scene.unschedule("CheckTargetOver");
  scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, delay);
}

// Targets met: a loss on its way is called off, a popup of the level (the
// continue offer, the pause) goes without a word back, and the level is won.
void win(BlastPlayingScene& scene) {
  EndFields& end = scene.end;
  if (scene.isScheduled("MovesZeroToOver") || end.lossOnHold) {
    scene.unschedule("MovesZeroToOver");
    end.pendingLoss = LossCause::None;
    end.lossOnHold = false;
    end.endHandled = 0;
  }
  if (engine::Node* popup = scene.getChildByTag(scene_tags::LevelPopup)) {
    end.continueCount = 0;
    end.endHandled = 0;
    GlobalData::instance().SetFailType(0);
    popup->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, {0, 700}),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
  }
  if (end.endHandled == 1) return;
  scene.touchEnded(nullptr);
  // The moves left belong to the bonus now: the finger draws no more chains.
  scene.setTouchEnabled(false);
  GlobalData::instance().SetPlayChance(PlayChance::MarkWon);
  if (end.levelOver == 0) {
    end.levelOver = 1;
    scene.LevelCompleteShow(0);
  }
  scene.roads.roadStepDue = 0;
  end.endHandled = 1;
}

void loseByMoves(BlastPlayingScene& scene) {
  if (scene.end.endHandled != 0) return;
  scene.end.pendingLoss = LossCause::OutOfMoves;
  scene.LevelFaileShow(0);
  scene.roads.roadStepDue = 0;
  scene.end.endHandled = 1;
}

// A loss held back while pieces arrived stands when they did not meet the targets.
void loseAgain(BlastPlayingScene& scene) {
  EndFields& end = scene.end;
  end.lossOnHold = false;
  level_end::decideLoss(scene, end.pendingLoss, kHeldLossWait);
}

void warnAtFiveMoves(BlastPlayingScene& scene) {
  if (scene.level.movesLeft != kWarningMoves) return;
  scene.ShowWarningToOver(0);
  if (const int kind = scene.CheckTargetTool(); kind != 0) scene.ToolFigerShow(0, kind);
}

}  // namespace

void BlastPlayingScene::CheckTargetOver(float) {
  if (end.levelOver == 1) return;
  if (boosters.tutorialStep >= 1) {
    // The tutorial move has not been made yet.
    if (cut.totalScore == 0 && level.levelIndex > 0) return;
    TeachTipShow(boosters.tutorialStep == 1 ? boosters.tutorialStepsTotal : boosters.tutorialStep);
  }
  if (targetsMet(*this)) return win(*this);
  if (end.lossOnHold) return loseAgain(*this);

  if (level.movesLeft > 0) return warnAtFiveMoves(*this);
  // Out of moves: a target level looks once more 1.2 s later, for pieces
  // still flying; a score level decides at once.
  if (record.levelData.scoreMode != 1 && end.outOfMovesRecheck == 0) {
    end.outOfMovesRecheck = -1;
    armOnce("CheckTargetOverModified", &BlastPlayingScene::CheckTargetOverModified, kOutOfMovesRecheck);
    return;
  }
  loseByMoves(*this);
}

void BlastPlayingScene::CheckTargetOverModified(float dt) { CheckTargetOver(dt); }

void BlastPlayingScene::ShowWarningToOver(float) {
  if (end.levelOver == 1 || !end.continueFlag || level.levelIndex < kWarningFromLevelIndex) return;
  if (getChildByTag(BoardTag::MovesWarning)) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/MoveLeft.mp3");
  if (engine::Sprite* banner = engine::Sprite::create("ThreeMoveLeft.png")) {
    const float half = banner->getContentSize().width / 2;
    banner->setPosition(480 + half + 10, 520);
    addChild(banner, 2, BoardTag::MovesWarning);
    banner->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.3f, {480 - half + 10, 520}), engine::DelayTime::create(2.5f),
        engine::MoveTo::create(0.3f, {480 + half + 20, 520}), engine::RemoveSelf::create()));
  }
  PlatformBridge::GoogleLoadAds();
}

void BlastPlayingScene::reconsiderPendingLoss(float delay) {
  if (!isScheduled("MovesZeroToOver") && !end.lossOnHold) return;
  unschedule("MovesZeroToOver");
  if (end.pendingLoss == LossCause::OutOfMoves && level.movesLeft > 0) {
    // The moves it was lost for have come; running out again gets its second look again.
    end.pendingLoss = LossCause::None;
    end.lossOnHold = false;
    end.endHandled = 0;
    end.outOfMovesRecheck = 0;
  } else {
    end.lossOnHold = true;
    end.endHandled = 1;
  }
  checkNoSoonerThan(*this, delay);
}
