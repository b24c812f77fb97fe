#include "play/BlastPlayingScene.h"

// The check for a board without moves comes with the reorder; play start arms it.
void BlastPlayingScene::Switch_Check_Blank(float) {}
