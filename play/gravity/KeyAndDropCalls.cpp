#include "play/BlastPlayingScene.h"

// Keys and the drop flag come with falling and refill; the cut, the targets
// and the Lollipop call them here.
void BlastPlayingScene::Set_Drop_Flag(float) {}
void BlastPlayingScene::TheKeyIsDown(int) {}
int BlastPlayingScene::ChooseTheKeyTag() { return -1; }
