// Snails that no hit reached during the move go back to their first stage.

#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"

namespace {

constexpr int kSnailFirstStage = -46;
constexpr int kSnailSecondStage = -47;
constexpr int kBackToFirstStage = 2;

}  // namespace

void BlastPlayingScene::CheckTheCubeChange(float) {
  for (int cell = BoardCellCount - 1; cell >= 0; --cell) {
    BoardCell& at = board.boardCells[cell];
    if (at.state != 1 || at.code != kSnailSecondStage) continue;
    engine::Sprite* snail = at.sprite;
    if (!snail) continue;
    // Hit during this move: it stays at the second stage, until a move that misses it.
    if (snail->getUserData() == 1) {
      snail->setUserData(0);
      continue;
    }
    auto* animation = dynamic_cast<engine::Armature*>(snail->getChildByTag(PieceTag::Inner));
    if (getChildByTag(BoardTag::HitMark + cell) || !animation) continue;
    FruitData* data = board.fruitMap.find(snail);
    if (!data) return;
    data->code = kSnailFirstStage;
    at.code = kSnailFirstStage;
    animation->getAnimation()->setMovementEventCallback(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
          SnailOverCallback(armature, type, movement);
        });
    animation->getAnimation()->playByIndex(kBackToFirstStage);
  }
}
