#include "play/BlastPlayingScene.h"

// The level's tutorial and the tutorial of a free booster.
void BlastPlayingScene::TeachTipShow(int) {}
void BlastPlayingScene::ToolTipShow(int) {}
