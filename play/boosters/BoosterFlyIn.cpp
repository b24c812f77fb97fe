#include "play/BlastPlayingScene.h"

// Bought boosters fly from the middle of the screen to their button.
void BlastPlayingScene::SetToolNewNum(int, int) {}
void BlastPlayingScene::ToolFlyOverCall(engine::Node*) {}
