#include "play/BlastPlayingScene.h"

// Snails that no hit reached during the move go back to their first stage.
void BlastPlayingScene::CheckTheCubeChange(float) {}
