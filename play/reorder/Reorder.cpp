#include "play/BlastPlayingScene.h"

// The check for a board without moves, and the reorder that recolours it.
void BlastPlayingScene::Switch_Check_Blank(float) {}
void BlastPlayingScene::Switch_The_Blank() {}
void BlastPlayingScene::SwitchRemoveItself(engine::Node*) {}
void BlastPlayingScene::Switch_Over_Fly(float) {}
