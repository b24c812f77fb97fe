#include "play/BlastPlayingScene.h"

// The road step comes with the rolling roads; the refill arms it once the board has settled.
void BlastPlayingScene::RoadStartRollingSch(float) {}
