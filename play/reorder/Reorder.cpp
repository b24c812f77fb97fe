#include "play/BlastPlayingScene.h"

// The check for a board without moves and the reorder come with the reorder;
// play start arms the check and the Reorder booster calls the reorder.
void BlastPlayingScene::Switch_Check_Blank(float) {}
void BlastPlayingScene::Switch_The_Blank() {}
