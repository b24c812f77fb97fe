#include "play/BlastPlayingScene.h"

// The end of a blast phase hands the board back to the finger, unless a road
// step or the creatures' step is on its way, colour balls still blast or the
// level is over.
void BlastPlayingScene::Set_Drop_Flag(float) {
  if (roads.roadsOnBoard && (isScheduled("RoadStartRollingSch") || isScheduled("RoadRollingOverSch"))) return;
  if (board.butterflyKind >= 1 && isScheduled("ButterFlyColorSchedule")) return;
  if (end.levelOver == 1 || colourBall.ballsInAction > 0) return;
  level.cutRunning = 0;
  // A finger already lifted finishes its touch now.
  if (chain.touchPoint.x <= 0) touchEnded(nullptr);
}
