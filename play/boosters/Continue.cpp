#include "play/BlastPlayingScene.h"

// A continue resumes a lost level; moves bonuses fly to the moves counter.
void BlastPlayingScene::ContinueGameStart(int) {}
void BlastPlayingScene::RelifeMoveUpdate(int, engine::Vec2, float) {}
