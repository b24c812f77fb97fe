#include "play/BlastPlayingScene.h"

// The creatures' step once a move's cascade has settled: chameleons recolour, pests climb.
void BlastPlayingScene::ButterFlyColorSchedule(float) {}
void BlastPlayingScene::ColorChangeTheCube() {}
