// The chain is let go: three or more pieces are cut one after another and a
// move is spent; a shorter chain goes back to rest. Either way the turn end follows.

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/chain/ChainMarks.h"
#include "play/hud/ShowLevelTime.h"

namespace {

constexpr int kCutFrom = 3;
constexpr float kBlastStep = 0.12f;
constexpr float kTurnEndStep = 0.15f;

// The bear beside the chain takes the cut pieces, unless it is leaving.
void chooseAttackedBear(BlastPlayingScene& scene) {
  BearFields& bears = scene.bears;
  bears.attackedBear = 0;
  // The pieces a move sends into a bear are counted as they leave (FruitFlyToMonsterHit).
  bears.pendingBearHits = 0;
  if (bears.bearCount < 1) return;
  const int anchor = scene.CheckMonsterTarget();
  if (anchor < 1) return;
  engine::Node* piece = scene.getChildByTag(anchor);
  auto* body = piece ? dynamic_cast<engine::Armature*>(piece->getChildByTag(PieceTag::BearBody)) : nullptr;
  if (!body) return;
  const std::string& movement = body->getAnimation()->getCurrentMovementName();
  if (movement == "xiaoshi_zuo" || movement == "xiaoshi") return;
  ++bears.bearAttackCount[anchor];
  bears.attackedBear = anchor;
}

// Gives every chained piece its blast, slot i after i x 0.12 s; the number of cut slots.
int cutChain(BlastPlayingScene& scene, bool& blastGiven) {
  ChainFields& chain = scene.chain;
  int slot = 0;
  for (; slot < BoardCellCount; ++slot) {
    const int cell = chain.chainCells[slot];
    if (cell < 0) {
      if (slot < chain.chainLength) continue;
      break;
    }
    scene.level.cutRunning = 1;
    scene.cut.chainWasCut = true;
    if (engine::Node* piece = scene.getChildByTag(cell)) {
      piece->runAction(engine::Sequence::create(
          engine::DelayTime::create(static_cast<float>(slot) * kBlastStep),
          engine::CallFuncN::create([&scene](engine::Node* node) { scene.FruitCutedBow(node); })));
      blastGiven = true;
    }
    scene.removeChildByTag(BoardTag::LinkSegment + slot);
    chain.chainCells[slot] = -1;
  }
  return slot;
}

// A chain too short to cut goes back to rest from the slot where the walk ended.
void letGo(BlastPlayingScene& scene, int from) {
  ChainFields& chain = scene.chain;
  for (int slot = from; slot < BoardCellCount && chain.chainCells[slot] != -1; ++slot) {
    if (engine::Node* piece = scene.getChildByTag(chain.chainCells[slot])) {
      chain.LineComboState = chain_marks::stateWithoutMarksOf(chain.LineComboState, piece);
      chain_marks::unchain(piece);
    }
    scene.removeChildByTag(BoardTag::LinkSegment + slot);
    chain.chainCells[slot] = -1;
    --chain.chainLength;
  }
}

void spendMove(BlastPlayingScene& scene) {
  if (scene.level.levelHud) scene.level.levelHud->UpdateLimitMove(-1);
  if (--scene.level.movesLeft <= 0) scene.setTouchEnabled(false);
  if (scene.roads.roadsOnBoard) scene.roads.roadStepDue = 1;
  GlobalData::instance().SetLimitMoves(scene.level.movesLeft);
  if (scene.board.snailsOnBoard == 1)
    scene.armOnce("CheckTheCubeChange", &BlastPlayingScene::CheckTheCubeChange,
                  static_cast<float>(scene.chain.chainLength) * kBlastStep + 0.3f);
}

// A cut chain (or a booster about to fire) keeps its red circle for the turn end; a released one loses it.
void settleRedCircle(BlastPlayingScene& scene) {
  ChainFields& chain = scene.chain;
  if (chain.redCircleSpin && (chain.chainLength >= kCutFrom || scene.boosters.selectedBooster >= 1)) {
    MusicPlayManager::instance().PlaySoundEffect("Music/Red_Spin.mp3");
    if (chain.redCircleSprite)
      chain.redCircleSpin->runAction(engine::ScaleTo::create(1.0f, chain.redCircleSprite->getScale()));
  } else if (chain.redCircleSprite) {
    chain_marks::removeRedCircle(scene);
  }
}

}  // namespace

void BlastPlayingScene::FruitStartBow() {
  cut.cutCounter = 0;
  const bool cutting = chain.chainLength >= kCutFrom;
  if (cutting) chooseAttackedBear(*this);

  bool blastGiven = false;
  const int ended = cutting ? cutChain(*this, blastGiven) : 0;
  if (!cutting || ended < BoardCellCount) letGo(*this, ended);

  if (blastGiven) spendMove(*this);
  settleRedCircle(*this);

  float wait = static_cast<float>(ended) * kTurnEndStep;
  if (blastGiven) {
    if (cut.specialsFired >= 1 && ended < 8) wait = 1.04f;
    const bool energyColour = !record.energySpec.empty() && chain.ChainType == record.energySpec[0];
    if (ended >= 1 && energyColour && targets.energyGlow) targets.energyGlow->getAnimation()->playByIndex(0);
  } else {
    // Nothing was cut: honey, chameleons and pests skip this turn.
    turn.honeyMaySpread = 0;
    gravity.butterflyStepAllowed = 0;
  }
  if (boosters.selectedBooster == 0) armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, wait + 0.1f);
}
