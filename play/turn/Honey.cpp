#include "play/BlastPlayingScene.h"

// Honey spreads at the turn end to a plain fruit beside it.
void BlastPlayingScene::DiffussionTheCube() {}
