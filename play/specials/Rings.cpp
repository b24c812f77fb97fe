#include "play/BlastPlayingScene.h"

namespace {
constexpr int kNoCell = 72;
}

// Line previews, rings and sparks come with the rings of long chains; play
// start arms the tick and the opening gift asks for a spark's cell.
void BlastPlayingScene::UpdateTotalScore(float) {}
int BlastPlayingScene::GetFlyDotNum() { return kNoCell; }
void BlastPlayingScene::HightLightFlyDot(engine::Node*) {}
