#include "play/BlastPlayingScene.h"

// The bonus time after a win: the specials left fire, every move left becomes a line clearer that fires.
void BlastPlayingScene::BlastTimeStart(float) {}
void BlastPlayingScene::BlastTimeBow(float) {}
void BlastPlayingScene::BlastTimeCheck(float) {}
void BlastPlayingScene::BlastTimeEachCheck1(float) {}
void BlastPlayingScene::BlastTimeArr1(float) {}
void BlastPlayingScene::BlastTimeEachBow1(float) {}
void BlastPlayingScene::BlastTimeJump(engine::Node*) {}
void BlastPlayingScene::BlastTimeJumpWord(engine::Armature*, engine::MovementEventType, const std::string&) {}
