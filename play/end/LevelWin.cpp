#include "play/BlastPlayingScene.h"

// A won level: the banner, then the bonus time or the level's end.
void BlastPlayingScene::LevelCompleteShow(float) {}
void BlastPlayingScene::LevelShowOver(float) {}
