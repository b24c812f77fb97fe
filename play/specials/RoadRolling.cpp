#include "play/BlastPlayingScene.h"

// The road step: once per move every piece on a road moves one cell along it.
void BlastPlayingScene::RoadStartRollingSch(float) {}
void BlastPlayingScene::RoadRotateToRolling() {}
void BlastPlayingScene::RoadRollingOverSch(float) {}
void BlastPlayingScene::RoadStartOverPosition(engine::Node*) {}
void BlastPlayingScene::RoadWalkOver(engine::Node*) {}
