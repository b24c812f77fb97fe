// The check for a board without moves, and the reorder that recolours it:
// the pieces fly to the middle, take new colours and fly back.

#include <algorithm>
#include <string>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/reorder/NoMoveCheck.h"

namespace {

constexpr float kCheckSeconds = 3.0f;
constexpr engine::Vec2 kMiddle{240, 400};
constexpr engine::Vec2 kCaptionAt{240, 550};
constexpr int kOverlayZ = 2;
constexpr std::uint8_t kFaint = 100;
constexpr float kFlight = 0.3f;
constexpr float kAtTheMiddle = 1.0f;
constexpr int kLeastCandidates = 8;
// Reorders in a row that may leave the board without a move before it counts
// as one that cannot be reordered.
constexpr int kMostReordersWithoutMove = 3;
constexpr int kFruitTreeLevel = 2;
constexpr int kFruitTreeColour = 6;
constexpr int kLanguages = 9;

bool plainOrColoured(int code) {
  return (code >= ElementCode::FruitFirst && code <= ElementCode::FruitLast) ||
         (code >= ElementCode::ChameleonFirst && code <= ElementCode::ChameleonLast) ||
         code >= ElementCode::PaintedEggFirst;
}

// A piece on its way somewhere else keeps its place and colour.
bool onItsWay(const engine::Node* piece) {
  return piece->getActionByTag(ActionTag::HoneyCover) || piece->getActionByTag(ActionTag::RoadMove);
}

// The pieces a reorder recolours: fruits, chameleons and painted eggs, but no
// bee fruit and no fruit of the tree's colour on a fruit-tree level.
engine::Sprite* takesPart(const BlastPlayingScene& scene, int cell) {
  const BoardCell& at = scene.board.boardCells[cell];
  if (at.state != 1 || !plainOrColoured(at.code) || !at.sprite) return nullptr;
  if (at.sprite->getOpacity() == PieceOpacity::BeeFruit) return nullptr;
  if (scene.board.obstaclesOnBoard == kFruitTreeLevel && at.code == kFruitTreeColour) return nullptr;
  return onItsWay(at.sprite) ? nullptr : at.sprite;
}

engine::Sprite* faintOverlay(BlastPlayingScene& scene, const std::string& picture, engine::Vec2 at, int tag) {
  engine::Sprite* overlay = engine::Sprite::create(picture);
  if (!overlay) return nullptr;
  overlay->setPosition(at);
  overlay->setOpacity(kFaint);
  scene.addChild(overlay, kOverlayZ, tag);
  overlay->runAction(engine::FadeTo::create(0.3f, 255));
  return overlay;
}

void fadeAway(BlastPlayingScene& scene, int tag, float seconds) {
  engine::Node* overlay = scene.getChildByTag(tag);
  if (!overlay) return;
  overlay->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, kFaint),
                                              engine::CallFuncN::create([&scene](engine::Node* node) {
                                                scene.RemoveItself(node);
                                              })));
}

void armCheck(BlastPlayingScene& scene) {
  scene.schedule("Switch_Check_Blank", [&scene](float dt) { scene.Switch_Check_Blank(dt); }, kCheckSeconds);
}

}  // namespace

void BlastPlayingScene::Switch_Check_Blank(float) {
  if (gravity.boardSettled != 1 || end.levelOver == 1 || level.cutRunning == 1 || chain.touchPoint.x > 0 ||
      roads.roadsRolling == 1 || reorder.running)
    return;
  const no_move_check::Look look = no_move_check::look(*this);
  if (look.busy) return;
  if (look.moveFound) {
    reorder.reordersWithoutMove = 0;
    return;
  }
  if (look.candidates >= kLeastCandidates && reorder.reordersWithoutMove < kMostReordersWithoutMove) {
    Switch_The_Blank();
    return;
  }
  // No chain can be drawn and no reorder will make one: the level is lost as
  // when the moves run out, unless its end is already under way. The count
  // stays, so no reorder runs under the continue offer; a continue clears it.
  if (end.endHandled != 0 || level.movesLeft < 1) return;
  LevelFaileShow(0);
}

void BlastPlayingScene::Switch_The_Blank() {
  unschedule("Switch_Check_Blank");
  reorder.running = true;
  ++reorder.reordersWithoutMove;
  MusicPlayManager::instance().PlaySoundEffect("Music/Reorder.mp3");

  const int language = level.languageChoice;
  engine::Sprite* caption = nullptr;
  if (language >= 1 && language <= kLanguages)
    caption = faintOverlay(*this, pictureName("L%d_ReOrderFruitsTxt.png", language), kCaptionAt, BoardTag::ReorderCaption);
  if (!caption) faintOverlay(*this, "ReOrderFruitsTxt.png", kCaptionAt, BoardTag::ReorderCaption);
  if (engine::Sprite* spinner = faintOverlay(*this, "ReOrderFruits.png", kMiddle, BoardTag::Notice))
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, -360)));

  for (int cell = 0; cell < BoardCellCount; ++cell) {
    engine::Sprite* piece = takesPart(*this, cell);
    if (!piece) continue;
    piece->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlight, kMiddle),
        engine::CallFuncN::create([this](engine::Node* node) { SwitchRemoveItself(node); })));
  }
  armOnce("Switch_Over_Fly", &BlastPlayingScene::Switch_Over_Fly, kAtTheMiddle);
}

void BlastPlayingScene::SwitchRemoveItself(engine::Node* node) {
  auto* piece = dynamic_cast<engine::Sprite*>(node);
  const int cell = node ? node->getTag() : -1;
  if (!piece || cell < 0 || cell >= BoardCellCount || board.levelColourCount < 1) return;
  const int count = std::min(board.levelColourCount, static_cast<int>(board.levelColours.size()));
  const int colour = board.levelColours[static_cast<std::size_t>(engine::rand() % count)];
  BoardCell& at = board.boardCells[cell];

  const bool bombMarked = piece->getChildByTag(PieceTag::BombNumber) != nullptr;
  const int countdown = bombs.bombCountdown[cell];
  int code = colour;
  std::string frame;
  if (bombMarked && !piece->getChildByTag(PieceTag::SpecialMark) && countdown >= 1 && countdown <= 20) {
    frame = pictureName("Bomb%d.png", colour);
  } else if (at.code >= ElementCode::ChameleonFirst && at.code <= ElementCode::ChameleonLast) {
    frame = pictureName("Chameleon_%d.png", colour);
    code = ElementCode::ChameleonFirst - 1 + colour;
  } else if (at.code >= ElementCode::PaintedEggFirst) {
    frame = pictureName("PaintedEgg_%d.png", colour);
    code = ElementCode::PaintedEggFirst - 1 + colour;
  } else {
    frame = pictureName("Fruit%d.png", colour);
  }
  piece->setSpriteFrame(frame);
  if (FruitData* data = board.fruitMap.find(piece)) data->code = code;
  at.code = code;
  // The highlight a spark gave the fruit takes the new colour.
  if (auto* glow = dynamic_cast<engine::Sprite*>(piece->getChildByTag(PieceTag::Glow)))
    glow->setSpriteFrame(piece_marks::glowPicture(colour, bombMarked));
}

void BlastPlayingScene::Switch_Over_Fly(float) {
  fadeAway(*this, BoardTag::Notice, 0.3f);
  fadeAway(*this, BoardTag::ReorderCaption, 0.5f);
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    const BoardCell& at = board.boardCells[cell];
    if (at.state != 1 || !plainOrColoured(at.code) || !at.sprite || onItsWay(at.sprite)) continue;
    at.sprite->stopAllActions();
    at.sprite->runAction(engine::MoveTo::create(kFlight, {static_cast<float>(at.x), static_cast<float>(at.y)}));
  }
  // The finger may chain again once the pieces are back in their cells.
  scheduleOnce("ReorderFlightBackOver", [this](float) { reorder.running = false; }, kFlight);
  armCheck(*this);
}
