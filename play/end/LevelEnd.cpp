#include "play/BlastPlayingScene.h"

// The end check, the loss and the level's end come with the level end; the
// turn end, target arrivals and blasts arm them, the continue offer calls LevelFailShow.
void BlastPlayingScene::CheckTargetOver(float) {}
void BlastPlayingScene::MovesZeroToOver(float) {}
void BlastPlayingScene::LevelFailShow(float) {}
