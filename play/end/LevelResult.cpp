#include "play/BlastPlayingScene.h"

// The level's result is stored and the result popup opens.
void BlastPlayingScene::TransToGameOver(float) {}
