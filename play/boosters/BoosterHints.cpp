#include "play/BlastPlayingScene.h"

// The hint that points at a booster button when the level calls for one.
int BlastPlayingScene::CheckTargetTool() { return 0; }
void BlastPlayingScene::ToolFigerShow(int, int) {}
void BlastPlayingScene::ToolShinItself(engine::Node*) {}
