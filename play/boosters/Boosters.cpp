#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"

// The pause popup and the booster purchase give play back here.
void BlastPlayingScene::ContinuePlayGame() {
  setTouchEnabled(true);
  if (level.controlMenu) level.controlMenu->setEnabled(true);
  end.endHandled = 0;
}

// Booster use and purchase, continues, the moves bonus and the tutorials come
// with the boosters; the build, play start and the popups call them here.
void BlastPlayingScene::ToolSpecialCall(engine::Node*) {}
void BlastPlayingScene::TeachTipShow(int) {}
void BlastPlayingScene::ToolTipShow(int) {}
void BlastPlayingScene::RelifeMoveUpdate(int, engine::Vec2, float) {}
void BlastPlayingScene::BuyOverContinuePlayGame(int) {}
void BlastPlayingScene::NoCoinContinuePlayGame() {}
void BlastPlayingScene::ContinueGameStart(int) {}
