#include "play/BlastPlayingScene.h"

// A colour ball: it recolours its neighbourhood, then its lightning strikes every piece of its colour.
void BlastPlayingScene::ColorToSameType(engine::Node*) {}
void BlastPlayingScene::ShootLightType(engine::Node*) {}
void BlastPlayingScene::ColorChangeSameType(engine::Node*) {}
void BlastPlayingScene::ColorBallShootLine(engine::Node*) {}
void BlastPlayingScene::FlyToSameType(engine::Node*) {}
void BlastPlayingScene::LightBowType(float) {}
void BlastPlayingScene::ColorBallBowAllScreen(engine::Sprite*, int) {}
void BlastPlayingScene::ColorBallDoubleEffect(engine::Node*) {}
void BlastPlayingScene::SetColorballOver(float) {}
