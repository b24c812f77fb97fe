// A colour ball woken by a chain: it recolours the fruits around it to the
// chain's colour (they are then struck with the rest), and its sequence ends
// when the lightning has landed.

#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/specials/ColourBallSteps.h"

namespace colour_ball {

int partnerCell(const ColourBallFields& balls) {
  const int cell = balls.secondBallCell;
  if (cell < 0) return -1;
  return cell >= NeighboursMet ? cell - NeighboursMet : cell;
}

int cellOfPiece(const BlastPlayingScene& scene, const engine::Node* piece) {
  if (!piece) return -1;
  const auto& cells = scene.board.boardCells;
  const int tag = piece->getTag();
  if (tag >= 0 && tag < BoardCellCount && cells[tag].sprite == piece) return tag;
  for (int cell = 0; cell < BoardCellCount; ++cell)
    if (cells[cell].sprite == piece) return cell;
  return -1;
}

float distance(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace colour_ball

namespace {

using colour_ball::NeighboursMet;

void playEffect(engine::Node* ball, int movement) {
  if (auto* effect = ball->getChildByTag<engine::Armature>(PieceTag::Effect)) effect->getAnimation()->playByIndex(movement);
}

// The fruits of the ball's 3x3 neighbourhood take the ball's colour one after
// another, the row below first, each row from the left.
void recolourAround(BlastPlayingScene& scene, int cell) {
  const int colour = scene.colourBall.colourBallColour;
  if (colour == 0 || cell < 0 || cell >= BoardCellCount) return;
  const int row = cell / BoardColumns;
  const int column = cell % BoardColumns;
  int k = 0;
  for (int dRow : {1, 0, -1}) {
    for (int dColumn : {-1, 0, 1}) {
      const int r = row + dRow;
      const int c = column + dColumn;
      if (r < 0 || r >= BoardRows || c < 0 || c >= BoardColumns) continue;
      engine::Sprite* piece = scene.board.boardCells[r * BoardColumns + c].sprite;
      FruitData* data = piece ? scene.board.fruitMap.find(piece) : nullptr;
      if (!data || data->code < ElementCode::FruitFirst || data->code > ElementCode::FruitLast) continue;
      data->code = colour;
      piece->runAction(engine::Sequence::create(
          engine::DelayTime::create(0.1f * static_cast<float>(k++)), engine::ScaleTo::create(0.2f, 1.15f),
          engine::ScaleTo::create(0.15f, 1),
          engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorChangeSameType(node); })));
    }
  }
}

}  // namespace

void BlastPlayingScene::ColorToSameType(engine::Node* ball) {
  if (!ball) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/lighting_start.mp3");
  ColourBallFields& balls = colourBall;
  const int partner = colour_ball::partnerCell(balls);
  if (partner >= 0 && ball->getTag() != partner) {
    if (balls.secondBallCell < NeighboursMet &&
        colour_ball::distance(ball->getPosition(), cellCentre(partner)) < colour_ball::NeighbourReach)
      balls.secondBallCell += NeighboursMet;
    colour_ball::flyToPartner(*this, ball, 0.3f);
    return;
  }
  // A level that hatches one kind of egg only keeps its colours as they are.
  if (record.eggItems.size() == 2) return;
  playEffect(ball, 1);
  recolourAround(*this, ball->getTag());
}

void BlastPlayingScene::ColorChangeSameType(engine::Node* node) {
  const int colour = colourBall.colourBallColour;
  auto* piece = dynamic_cast<engine::Sprite*>(node);
  if (colour == 0 || !piece) return;
  const int cell = colour_ball::cellOfPiece(*this, piece);
  if (cell < 0) return;
  board.boardCells[cell].code = colour;
  if (colour < ElementCode::FruitFirst || colour > ElementCode::FruitLast) return;
  piece->setSpriteFrame(pictureName("Fruit%d.png", colour));
  if (FruitData* data = board.fruitMap.find(piece)) data->code = colour;
  piece->removeChildByTag(PieceTag::Highlight);
  piece->removeChildByTag(PieceTag::Glow);
  piece->stopActionByTag(ActionTag::ChainPulse);
  piece_marks::addCentred(piece, pictureName("HLight%d.png", colour), PieceTag::BallGrid, 1);
}

void BlastPlayingScene::SetColorballOver(float) {
  // A road or pest step still on its way keeps the board still; the pair is over either way.
  ColourBallFields& balls = colourBall;
  balls.secondBallCell = -1;
  balls.firstBallCell = -1;
  balls.ballsInAction = 0;
  const bool roadStep = roads.roadsOnBoard && (isScheduled("RoadStartRollingSch") || isScheduled("RoadRollingOverSch"));
  const bool pestStep = board.butterflyKind == 1 && isScheduled("ButterFlyColorSchedule");
  if (!roadStep && !pestStep) gravity.boardSettled = 0;
}
