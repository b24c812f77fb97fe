#include "play/BlastPlayingScene.h"

// The coin store that the level opens for lack of coins calls these; they
// come with the boosters.
void BlastPlayingScene::GetCoinContinuePlayGame() {}
void BlastPlayingScene::ToolFreshNumCall() {}
