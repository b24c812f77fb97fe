#include "engine/core/Node.h"
#include "play/BlastPlayingScene.h"

// A line clearer fires its row or column; blasted pieces and the knife fire their marks.
void BlastPlayingScene::CrossFruitBow(engine::Vec2, int, int) {}
void BlastPlayingScene::CrossLineBow(int, int, int, int) {}
void BlastPlayingScene::RemoveCrossBar(engine::Node*) {}

// The end of a shake: the node is back in its place.
void BlastPlayingScene::SetPositionToZero(engine::Node* node) {
  if (node) node->setPosition(0, 0);
}
