#include "play/BlastPlayingScene.h"

// The 0.08 s tick (line previews, rings on long chains, sparks launched) and the rings themselves.
void BlastPlayingScene::UpdateTotalScore(float) {}
void BlastPlayingScene::AddLightOnFruit(int, int) {}
