#include "play/BlastPlayingScene.h"

// Road tiles, their overlays and the tracing of each road, from board building.
void BlastPlayingScene::CheckIceOnRoad(int) {}
void BlastPlayingScene::drawRoadTile(int) {}
void BlastPlayingScene::SearchRiverRoadNum(int) {}
bool BlastPlayingScene::AddRiverRoadNum(int) { return false; }
