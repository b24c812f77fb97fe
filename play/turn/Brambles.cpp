#include "play/BlastPlayingScene.h"

// Brambles warn, then grow, at the turn end; the last one gone with a bramble target left loses.
void BlastPlayingScene::BarmbleTheCube(int) {}
