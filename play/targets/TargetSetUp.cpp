#include "play/BlastPlayingScene.h"

// The target slots, the target bar and the icons come with the targets.
void BlastPlayingScene::Init_LevelTarget_Positon() {}
