// The end of every move: the red circle's knife, the praise, keys, honey,
// brambles and blue monsters, and the checks that follow.

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/CellAttr.h"
#include "play/board/ElementCode.h"
#include "play/chain/ChainMarks.h"
#include "play/end/LevelQuest.h"

namespace {

constexpr float kPraiseDelay = 0.35f;
constexpr float kEndCheckDelay = 1.4f;
constexpr float kNoMoveCheckInterval = 3.0f;
constexpr float kKnifeTime = 0.8f;
constexpr int kKeySlots = 3;

// A finger that has started a fresh chain since the cut owns the chain's counts.
bool freshChainDrawn(const BlastPlayingScene& scene) {
  return scene.chain.touchPoint != engine::Vec2(0, 0) && !scene.chain.touchDuringCut && !scene.turn.knifeSprite;
}

// The move's counts pass to the turn end, added to any the praise has not read yet.
MoveTally takeMove(BlastPlayingScene& scene) {
  if (freshChainDrawn(scene)) return {};
  const MoveTally move{scene.chain.chainLength, scene.cut.specialsFired, scene.cut.chainWasCut};
  scene.chain.chainLength = 0;
  scene.cut.specialsFired = 0;
  scene.cut.chainWasCut = false;
  MoveTally& praised = scene.turn.praisedMove;
  if (move.chainLength > praised.chainLength) praised.chainLength = move.chainLength;
  praised.specialsFired += move.specialsFired;
  praised.chainWasCut = praised.chainWasCut || move.chainWasCut;
  return move;
}

// Keys still to collect enter the board, or those standing on an exit leave it.
void keyStep(BlastPlayingScene& scene) {
  bool keysWanted = false;
  for (int slot = 0; slot < kKeySlots && slot < scene.targetSlotCount(); ++slot)
    keysWanted |= scene.targetCodeOf(slot) == ElementCode::Key && scene.targets.targetLeft[slot] >= 1;
  GravityFields& gravity = scene.gravity;
  if (!keysWanted) {
    gravity.keysToDrop = 0;
    gravity.keyDropColumn = -1;
    return;
  }
  if (gravity.keysToDrop >= 1 && gravity.keyDropColumn == -1) {
    gravity.keyDropColumn = scene.ChooseTheKeyTag();
    return;
  }
  for (int cell = BoardCellCount - 1; cell >= 0; --cell) {
    const BoardCell& at = scene.board.boardCells[cell];
    if (at.attr == CellAttr::KeyExit && at.code == ElementCode::Key) scene.TheKeyIsDown(cell);
  }
}

}  // namespace

void BlastPlayingScene::SetStartDrop(float) {
  if (!freshChainDrawn(*this)) chain.ChainType = 0;
  if (end.levelOver == 1) return;
  const MoveTally move = takeMove(*this);

  if (chain.redCircleSprite) {
    SpecialFreezeCallBack(chain.redCircleSprite->getPosition());
    chain_marks::removeRedCircle(*this);
    if (end.levelOver == 1) return;
  } else {
    // With a knife out the cut goes on until the knife ends and this runs again.
    level.cutRunning = 0;
  }
  armOnce("ShowGoodTip", &BlastPlayingScene::ShowGoodTip, kPraiseDelay);
  if (board.blueMonstersOnBoard) JudgeBigFlyBow();
  keyStep(*this);

  if (turn.honeyOnBoard == 1 && turn.honeyMaySpread == 1)
    DiffussionTheCube();
  else if (!turn.knifeSprite)
    turn.honeyMaySpread = 1;

  if (turn.bramblesOnBoard == 1 && turn.bramblesMayGrow == 1 && move.chainLength >= 3)
    BarmbleTheCube(engine::rand() % 2);
  else
    turn.bramblesMayGrow = 1;

  armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, kEndCheckDelay);
  // The no-move check repeats; arming it keeps it repeating, or starts it again.
  schedule("Switch_Check_Blank", [this](float dt) { Switch_Check_Blank(dt); }, kNoMoveCheckInterval);
}

void BlastPlayingScene::SpecialFreezeCallBack(engine::Vec2 position) {
  MusicPlayManager::instance().PlaySoundEffect("Music/Red_Bomb.mp3");
  level_effects::shakeLayer(*this, 0.5f, 10);
  chain.touchPoint = position;
  if (engine::Sprite* circle = chain.redCircleSprite) {
    const float scale = circle->getScale();
    engine::ArmatureDataManager::instance().registerAnimation("Export/anim10.png", "Export/anim10.plist",
                                                              "Export/anim1.ExportJson");
    if (engine::Armature* flame = level_effects::playOnce(*this, "anim1", circle->getPosition(), -2, 0)) {
      flame->setScale(scale);
      flame->setOpacity(160);
    }
    // A knife still out from a special element gives way to this one.
    if (turn.knifeSprite) turn.knifeSprite->removeFromParent();
    turn.knifeSprite = level_effects::picture(*this, "FireKnife.png", position, -2);
    if (turn.knifeSprite) {
      turn.knifeSprite->setScale(scale);
      turn.knifeSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, -360)));
    }
    if (end.endHandled == 0) ++end.levelQuestCounters[LevelQuest::RedCircle];
  }
  armOnce("SpecialFreezeEnd", &BlastPlayingScene::SpecialFreezeEnd, kKnifeTime);
}

// A knife has spun long enough: it goes and the turn ends shortly after.
void BlastPlayingScene::SpecialFreezeEnd(float) {
  if (turn.knifeSprite) turn.knifeSprite->removeFromParent();
  turn.knifeSprite = nullptr;
  chain.touchPoint = {0, 0};
  gravity.boardSettled = 0;
  armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, 0.1f);
}
