#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"

// The pause popup and the booster purchase give play back here.
void BlastPlayingScene::ContinuePlayGame() {
  // A win or a loss under way keeps the finger, the buttons and its own state as they are.
  if (end.endHandled != 0 || end.levelOver != 0) return;
  setTouchEnabled(true);
  if (level.controlMenu) level.controlMenu->setEnabled(true);
}

void BlastPlayingScene::BuyOverContinuePlayGame(int) {}
void BlastPlayingScene::NoCoinContinuePlayGame() {}
