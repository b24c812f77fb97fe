#include "play/BlastPlayingScene.h"

// Bear monsters: attacked by chains and blasts, they strike back, and go at 0 hit points.
// Until they are built, a piece sent into a bear just leaves the board.
void BlastPlayingScene::MonsterSpecialHit(int) {}
void BlastPlayingScene::FruitFlyToMonsterHit(engine::Node* piece) { RemoveItself(piece); }
void BlastPlayingScene::MonsterNumUpdate(engine::Node*) {}
void BlastPlayingScene::MonsterHurtUpdate(engine::Node*) {}
void BlastPlayingScene::MonsterShowPower(float) {}
