#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"

// The pause popup and the booster purchase give play back here.
void BlastPlayingScene::ContinuePlayGame() {
  setTouchEnabled(true);
  if (level.controlMenu) level.controlMenu->setEnabled(true);
  end.endHandled = 0;
}

void BlastPlayingScene::BuyOverContinuePlayGame(int) {}
void BlastPlayingScene::NoCoinContinuePlayGame() {}
