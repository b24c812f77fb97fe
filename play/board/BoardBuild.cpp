#include "play/BlastPlayingScene.h"

void BlastPlayingScene::InitBlankData() {}
void BlastPlayingScene::InitFruitPostion() {}
engine::Vec2 BlastPlayingScene::cellCentre(int) const { return {}; }
