#include "play/BlastPlayingScene.h"

// Ending the level as lost comes with the level end; the continue offer calls it.
void BlastPlayingScene::LevelFailShow(float) {}
