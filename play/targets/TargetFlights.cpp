#include "play/BlastPlayingScene.h"

// The flights to the target icons come with the targets; a collected key is sent on its way here.
void BlastPlayingScene::TheCutFlyToTarget(engine::Node*, int, int) {}
