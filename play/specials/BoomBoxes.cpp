#include "play/BlastPlayingScene.h"

// An emptied boom box bursts and launches its rockets.
void BlastPlayingScene::ColorCreateRocket(engine::Node*) {}
void BlastPlayingScene::CreateRocket(engine::Vec2, int) {}
void BlastPlayingScene::RocketFlyOver(engine::Node*) {}
void BlastPlayingScene::CreateRocketSoundCall(float) {}
void BlastPlayingScene::ColorObstaleRemoveItself(engine::Node*) {}
