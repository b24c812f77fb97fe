#include "play/BlastPlayingScene.h"

// Bomb fruits: their countdown, and the explosion that loses the level.
void BlastPlayingScene::SetBombFruit(int, int) {}
void BlastPlayingScene::BombFruitBow(int, int) {}
