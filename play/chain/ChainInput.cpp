#include "engine/core/Input.h"
#include "play/BlastPlayingScene.h"

// A new touch: where the finger is, and a fresh chain unless a cut is running.
bool BlastPlayingScene::touchBegan(engine::Touch* touch) {
  if (touch) chain.touchPoint = convertTouchToNodeSpace(*touch);
  if (level.cutRunning == 0) {
    chain.chainLength = 0;
    cut.specialsFired = 0;
    chain.ChainType = 0;
  }
  cut.chainWasCut = false;
  return true;
}

void BlastPlayingScene::touchMoved(engine::Touch* touch) {
  if (touch) chain.touchPoint = convertTouchToNodeSpace(*touch);
}

// The release of a chain and the finger tick come with chain input.
void BlastPlayingScene::touchEnded(engine::Touch*) {}
void BlastPlayingScene::Check_Fruit_Cut(float) {}
