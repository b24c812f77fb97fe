#include "play/BlastPlayingScene.h"

// Colour machines fill with fruits of their colour and fire when full.
// Until they are built, a fruit sent to a machine just goes.
void BlastPlayingScene::FruitFlyToMachine(engine::Node* piece, int, int) { RemoveItself(piece); }
void BlastPlayingScene::ColorMachineUpdate(engine::Node*) {}
void BlastPlayingScene::ColorMachineMoveOver(engine::Node*) {}
