#include "engine/core/Node.h"
#include "play/BlastPlayingScene.h"

// Colour balls, obstacle hits, bees, bear monsters, the energy meter, colour
// machines and the egg generator come with their own concerns; a blast calls
// them here. Until then, what a blast sends to them leaves the board.
void BlastPlayingScene::ColorToSameType(engine::Node*) {}
void BlastPlayingScene::ShootLightType(engine::Node*) {}
void BlastPlayingScene::setObscaleBow(int, int) {}
void BlastPlayingScene::createBeeFly(engine::Vec2, int) {}
void BlastPlayingScene::MonsterSpecialHit(int) {}
void BlastPlayingScene::FruitFlyToMonsterHit(engine::Node* piece) { RemoveItself(piece); }
void BlastPlayingScene::LightRemoveItself(engine::Node* spark) { RemoveItself(spark); }
void BlastPlayingScene::FruitFlyToMachine(engine::Node* piece, int, int) { RemoveItself(piece); }
void BlastPlayingScene::EggGenerateSpecial(int) {}
