#include "play/BlastPlayingScene.h"

// The queued line clears of a chain, their preview squares and the firing of both queues.
void BlastPlayingScene::SetBlankCube(int, int) {}
void BlastPlayingScene::CheckBlankCubeNum(int) {}
void BlastPlayingScene::DrawBlankCubeNum(int, int) {}
