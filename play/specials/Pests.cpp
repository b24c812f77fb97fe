#include "play/BlastPlayingScene.h"

// Pests fly in onto the board and escape at the top.
void BlastPlayingScene::ButterFlyCreateSchedule(float) {}
int BlastPlayingScene::ChooseTheButterFlyTag() { return 0; }
void BlastPlayingScene::ButterFlyItself(engine::Node*) {}
void BlastPlayingScene::ButterFlyOverItself(engine::Node*) {}
