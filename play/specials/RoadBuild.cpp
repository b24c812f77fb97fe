#include "play/BlastPlayingScene.h"

// Road tiles, their overlays and the tracing come with the rolling roads;
// board building calls these where the roads join the build.
void BlastPlayingScene::CheckIceOnRoad(int) {}
void BlastPlayingScene::drawRoadTile(int) {}
void BlastPlayingScene::SearchRiverRoadNum(int) {}
