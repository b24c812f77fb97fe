#include "play/BlastPlayingScene.h"

// A blasted painted egg leaves a piece drawn from the level's "Generate" list.
void BlastPlayingScene::EggGenerateSpecial(int) {}
