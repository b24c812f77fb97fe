// The creatures' step once a move's cascade has settled: chameleons take
// another colour of the level, pests climb (play/specials/Pests.cpp).

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/specials/PestMoves.h"

namespace {

constexpr float kSpawnDelay = 0.5f;
constexpr float kFadeInAfter = 0.6f;
constexpr float kFadeInSeconds = 0.15f;
// "ColorChangeAni": movements 0..5 let the old colours 1..6 go, 6..11 bring the new ones.
constexpr int kNewColourMovements = 5;

// Another of the level's colours for a chameleon of code; 0 when the level has none.
int newColour(const BoardFields& board, int code) {
  int colour = 0;
  for (int draw = 0; draw < board.levelColourCount; ++draw) {
    const int drawn = board.levelColours[static_cast<std::size_t>(engine::rand() % board.levelColourCount)];
    if (drawn >= 1) colour = drawn;
    if (colour >= 1 && colour + 40 != code) break;
  }
  return colour;
}

void recolour(BlastPlayingScene& scene, int cell) {
  BoardCell& record = scene.board.boardCells[cell];
  engine::Sprite* piece = record.sprite;
  if (!piece || piece->getActionByTag(ActionTag::Falling) || piece->getOpacity() == PieceOpacity::BeeFruit) return;
  const int colour = newColour(scene.board, record.code);
  if (colour < 1) return;
  const engine::Vec2 at = piece->getPosition();
  level_effects::playOnce(scene, "ColorChangeAni", at, 0, colour + kNewColourMovements);
  level_effects::playOnce(scene, "ColorChangeAni", at, 0, record.code % 10 - 1);
  piece->setSpriteFrame(pictureName("Chameleon_%d.png", colour));
  piece->setOpacity(0);
  piece->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeInAfter),
                                            engine::FadeTo::create(kFadeInSeconds, 255)));
  record.code = ElementCode::ChameleonFirst - 1 + colour;
  if (FruitData* data = scene.board.fruitMap.find(piece)) data->code = record.code;
}

}  // namespace

void BlastPlayingScene::ButterFlyColorSchedule(float) {
  ColorChangeTheCube();
  armOnce("ButterFlyCreateSchedule", &BlastPlayingScene::ButterFlyCreateSchedule, kSpawnDelay);
}

void BlastPlayingScene::ColorChangeTheCube() {
  // From the bottom up, so that a pest that has just climbed is found moving and left alone.
  for (int cell = BoardCellCount - 1; cell >= 0; --cell) {
    const int code = board.boardCells[cell].code;
    if (ElementCode::inRange(code, ElementCode::ChameleonFirst, ElementCode::ChameleonLast))
      recolour(*this, cell);
    else if (ElementCode::inRange(code, ElementCode::PestFirst, ElementCode::PestLast))
      pest_moves::climb(*this, cell);
  }
}
