#include "play/BlastPlayingScene.h"
#include "play/board/BoardMedia.h"

void BlastPlayingScene::HoneyMonsterCallback(engine::Node* armature, const std::string& movement) {
  if (movement == "hit") board_media::playMovement(armature, 1);
}
