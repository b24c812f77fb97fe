#include "play/BlastPlayingScene.h"

// A lost level: the mascot, the continue offer, and the end of a lost level.
void BlastPlayingScene::LevelFaileShow(float) {}
void BlastPlayingScene::MovesZeroToOver(float) {}
void BlastPlayingScene::LevelFailShow(float) {}
