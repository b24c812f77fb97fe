#include "play/BlastPlayingScene.h"

// One hit on the obstacle of a cell.
void BlastPlayingScene::setObscaleBow(int, int) {}
