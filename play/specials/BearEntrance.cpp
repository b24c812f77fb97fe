#include "play/BlastPlayingScene.h"

// The bears' entrance once the target introduction has gone.
void BlastPlayingScene::StartMonsterShow(float) {}
void BlastPlayingScene::MonsterBearAmaShow(engine::Node*) {}
void BlastPlayingScene::MonsterBearCallback(engine::Armature*, engine::MovementEventType, const std::string&) {}
void BlastPlayingScene::StartMonsterShowSound(float) {}
