#include "play/BlastPlayingScene.h"

// A fruit tree throws fruits of colour 6 onto the board.
void BlastPlayingScene::GenerateFruitMove(int) {}
void BlastPlayingScene::GenerateFruitMoveOver(engine::Node*) {}
