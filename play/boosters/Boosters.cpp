#include "play/BlastPlayingScene.h"

// The booster buttons: select a booster, deselect it, or buy more.
void BlastPlayingScene::ToolSpecialCall(engine::Node*) {}
