// The level layer's finger: where it is, and what its release does to the chain.

#include "engine/core/Input.h"
#include "play/BlastPlayingScene.h"

namespace {

// The finger lifts: the queued lines fire, the chain is cut or let go, and
// the chain's line state and queues start afresh.
void releaseChain(BlastPlayingScene& scene) {
  ChainFields& chain = scene.chain;
  chain.touchPoint = {0, 0};
  if (!scene.turn.knifeSprite) scene.gravity.boardSettled = 0;
  scene.SetBlankCube(-1);
  // A finger put down during a cut drew nothing; the cut's own counts must not be spent again.
  if (!chain.touchDuringCut) scene.FruitStartBow();
  chain.touchDuringCut = false;
  chain.LineComboState = -2;
  chain.lastTouchedCell = -1;
  scene.lines.lineQueueH.fill(-1);
  scene.lines.lineQueueV.fill(-1);
  BoosterFields& boosters = scene.boosters;
  if (boosters.tutorialOverlay && boosters.tutorialState == 1) {
    boosters.tutorialOverlay->removeFromParent();
    if (boosters.tutorialFinger) boosters.tutorialFinger->removeFromParent();
    boosters.tutorialOverlay = nullptr;
    boosters.tutorialFinger = nullptr;
  }
}

}  // namespace

bool BlastPlayingScene::touchBegan(engine::Touch* touch) {
  if (touch) chain.touchPoint = convertTouchToNodeSpace(*touch);
  // While a cut runs, its chain counts and its bomb countdown belong to the move being cut.
  chain.touchDuringCut = level.cutRunning != 0;
  if (chain.touchDuringCut) return true;
  chain.chainLength = 0;
  cut.specialsFired = 0;
  chain.ChainType = 0;
  cut.chainWasCut = false;
  return true;
}

void BlastPlayingScene::touchMoved(engine::Touch* touch) {
  if (touch) chain.touchPoint = convertTouchToNodeSpace(*touch);
}

void BlastPlayingScene::touchEnded(engine::Touch*) {
  releaseChain(*this);
  chain.ChainType = 0;
}

bool BlastPlayingScene::onTouchBegan(engine::Touch& touch) { return touchBegan(&touch); }
void BlastPlayingScene::onTouchMoved(engine::Touch& touch) { touchMoved(&touch); }
// The finger's own release keeps the chain's colour for the blasts it starts.
void BlastPlayingScene::onTouchEnded(engine::Touch&) { releaseChain(*this); }
