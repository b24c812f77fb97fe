// The end of a move. For now it hands the board back to the player: the red
// circle goes without its knife and the move's counts start afresh; the
// praise, bombs, keys, honey, brambles and blue monsters come with the turn end.

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/chain/ChainMarks.h"

void BlastPlayingScene::SetStartDrop(float) {
  chain.ChainType = 0;
  if (end.levelOver == 1) return;
  chain_marks::removeRedCircle(*this);
  level.cutRunning = 0;
  chain.chainLength = 0;
  cut.chainWasCut = false;
  cut.specialsFired = 0;
  scoreBar.starBarTarget = static_cast<int>(scoreBar.starBarScale * static_cast<float>(cut.totalScore) * 100 / 243);
}

// A knife has spun long enough: it goes and the turn ends shortly after.
void BlastPlayingScene::SpecialFreezeEnd(float) {
  if (turn.knifeSprite) turn.knifeSprite->removeFromParent();
  turn.knifeSprite = nullptr;
  chain.touchPoint = {0, 0};
  gravity.boardSettled = 0;
  armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, 0.1f);
}

void BlastPlayingScene::SpecialFreezeCallBack(engine::Vec2) {}

void BlastPlayingScene::ShowGoodTip(float) {}
