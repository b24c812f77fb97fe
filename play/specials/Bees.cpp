#include "play/BlastPlayingScene.h"

// Bees fly from a blasted bee fruit to a piece worth hitting and blast it with its neighbours.
void BlastPlayingScene::createBeeFly(engine::Vec2, int) {}
void BlastPlayingScene::BeeFlyingBodyRotate(engine::Node*) {}
void BlastPlayingScene::BeeFlyingBodyRotateReverse(engine::Node*) {}
void BlastPlayingScene::BeeFlyingOverUpdate(engine::Node*) {}
void BlastPlayingScene::RetryBeeFlight(engine::Node*, int, engine::Vec2, int) {}
