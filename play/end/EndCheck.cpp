#include "play/BlastPlayingScene.h"

// The end check after every move: won, lost, or the five-moves warning.
void BlastPlayingScene::CheckTargetOver(float) {}
void BlastPlayingScene::CheckTargetOverModified(float) {}
void BlastPlayingScene::ShowWarningToOver(float) {}

void BlastPlayingScene::reconsiderPendingLoss(float delay) {
  if (!isScheduled("MovesZeroToOver")) return;
  unschedule("MovesZeroToOver");
  end.endHandled = 0;
  armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, delay);
}
