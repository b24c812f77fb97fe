#include "play/BlastPlayingScene.h"

// Falling and refill come with their own concern; play start arms the tick.
void BlastPlayingScene::Check_Blank_Data(float) {}
