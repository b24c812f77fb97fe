#include "play/BlastPlayingScene.h"

// The chameleons' and pests' step comes with those creatures; the refill arms it once the board has settled.
void BlastPlayingScene::ButterFlyColorSchedule(float) {}
