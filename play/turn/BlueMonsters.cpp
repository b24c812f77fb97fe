#include "play/BlastPlayingScene.h"

// Blue monsters go free once the ice over their nine cells is gone.
void BlastPlayingScene::JudgeBigFlyBow() {}
