#include "play/BlastPlayingScene.h"

// Street lights go out together once every cover is gone.
void BlastPlayingScene::GetRoadLightTag() {}
void BlastPlayingScene::RoadLightOver(engine::Node*) {}
