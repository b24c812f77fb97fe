// Obstacles with rules of their own: mushrooms fall to their colour, bows
// lose a piece per hit, fishbowls count their hits, snails need two, energy
// drinks fly to the moves counter and juice cups fill with one colour and
// break with it.

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/PieceMarks.h"
#include "play/specials/ObstacleHits.h"

namespace obstacle_hits {

namespace {

constexpr engine::Vec2 kMovesCounter{380, 755};
constexpr int kEnergyDrinkMostMoves = 10;
constexpr int kEnergyDrinkCappedMoves = 5;
constexpr int kFishbowlFlyingMovement = 8;

// Rocks the node about its place: by -a, +2a and -a degrees in t, 2t and t seconds.
engine::FiniteTimeAction* rocking(float degrees, float seconds) {
  return engine::Sequence::create(engine::RotateBy::create(seconds, -degrees),
                                  engine::RotateBy::create(2 * seconds, 2 * degrees),
                                  engine::RotateBy::create(seconds, -degrees));
}

void playNamed(engine::Node* parent, int tag, std::string_view movement) {
  if (auto* animation = parent->getChildByTag<engine::Armature>(tag)) animation->getAnimation()->play(movement);
}

void playIndex(engine::Node* parent, int tag, int movement) {
  if (auto* animation = parent->getChildByTag<engine::Armature>(tag)) animation->getAnimation()->playByIndex(movement);
}

}  // namespace

void hitMushroom(const Hit& hit) {
  const int colour = -hit.code - 20;
  // A direct hit carries the mushroom's own code, whose last digit is its colour.
  const int hitColour = hit.direct() ? -hit.colour % 10 : hit.colour;
  if (hitColour != colour && !hit.scene.turn.knifeSprite) return;
  sound("Music/StonePiece.mp3");
  markedAnimation(hit, "Mushroom_sui", -1, colour - 1);
  removeAndLeave(hit);
  copyFlies(hit, pictureName("Mushroom_%d.png", colour), ElementCode::MushroomFirst, kAbove);
}

void hitBow(const Hit& hit) {
  sound("Music/StonePiece.mp3");
  for (int tag = PieceTag::BowPieceLast; tag >= PieceTag::BowPieceFirst; --tag) {
    if (engine::Node* bowPiece = hit.piece->getChildByTag(tag)) {
      bowPiece->removeFromParent();
      return;
    }
  }
  removeAndLeave(hit);
  clearCountdown(hit);
}

void hitFishbowl(const Hit& hit) {
  BoardCell& record = hit.scene.board.boardCells[hit.cell];
  const int hitsLeft = record.extra;
  markedBurst(hit, "Juice4.plist", 1, 0.2f);
  record.extra = hitsLeft - 1;
  sound("Music/Bee_Bow.mp3");
  if (hitsLeft < 2) {
    level_effects::playOnce(hit.scene, "FishbowlAnimation", hit.at, 2, "Animation1_kongguanzi");
    playNamed(hit.piece, PieceTag::FishbowlBody, "Animation1_kongguanzi");
    removeAndLeave(hit);
    clearCountdown(hit);
  } else {
    playNamed(hit.piece, PieceTag::FishbowlBody, "Animation1_faguang");
    // The inner animation shows the hits left h as its movement 7 - h.
    playIndex(hit.piece, PieceTag::Inner, 7 - (hitsLeft - 1));
  }
  // Every hit counts for a fishbowl target, not only the last.
  const int slot = hit.scene.targetSlotOf(ElementCode::Fishbowl);
  if (slot < 0) return;
  if (engine::Armature* icon = engine::Armature::create("FishbowlAnimation")) {
    icon->setPosition(hit.at + kAbove);
    icon->setScale(0.1f);
    hit.scene.addChild(icon, 2);
    icon->getAnimation()->playByIndex(kFishbowlFlyingMovement);
    hit.scene.FruitFlyToTarget(icon, slot);
  }
}

void hitSnail(const Hit& hit) {
  if (hit.code == ElementCode::Snail) {
    markedBurst(hit, "Juice4.plist", 1, 0.2f);
    // Read and cleared by the snails' check at the end of the move.
    hit.piece->setUserData(1);
    playIndex(hit.piece, PieceTag::Inner, 1);
    setCode(hit, ElementCode::SnailHit);
    return;
  }
  markedBurst(hit, "Juice4.plist", 1, 0.1f);
  if (engine::Armature* gone = engine::Armature::create("SnailAnimation")) {
    gone->setPosition(hit.at);
    hit.scene.addChild(gone, 2);
    gone->getAnimation()->playByIndex(3);
  }
  hit.piece->removeFromParent();
  copyFlies(hit, "Snail_1.png", ElementCode::Snail, kAbove);
  leaves(hit);
  clearCountdown(hit);
}

void hitEnergyDrink(const Hit& hit) {
  BoardCell& record = hit.scene.board.boardCells[hit.cell];
  const int moves = record.extra > kEnergyDrinkMostMoves ? kEnergyDrinkCappedMoves : record.extra;
  sound("Music/StonePiece.mp3");
  markedAnimation(hit, "Moves_Arrow", 1, 1);
  // The drink itself flies to the moves counter, its tag saying what it is worth.
  hit.piece->setTag(BoardTag::MovesFlyer + moves);
  hit.scene.CanFlyToMove(hit.piece, 0, kMovesCounter);
  leaves(hit);
  record.extra = 0;
  clearCountdown(hit);
}

void hitJuiceCup(const Hit& hit) {
  if (hit.code == ElementCode::JuiceCup) {
    // An empty cup fills with the colour beside it; a direct hit finds nothing to fill it with.
    if (hit.direct() || hit.colour < 1 || hit.colour > 6) return;
    sound("Music/StonePiece.mp3");
    if (engine::Sprite* filling =
            piece_marks::addCentred(hit.piece, pictureName("JuiceCup_%d.png", hit.colour), PieceTag::Inner, 1)) {
      filling->setOpacity(20);
      filling->runAction(engine::FadeTo::create(0.3f, 255));
    }
    hit.piece->runAction(rocking(15, 0.13f));
    setCode(hit, ElementCode::JuiceCup - hit.colour);
    return;
  }
  const int colour = ElementCode::JuiceCup - hit.code;
  // A filling that is still pouring in cannot break yet.
  if (engine::Node* filling = hit.piece->getChildByTag(PieceTag::Inner); filling && filling->getOpacity() != 255)
    return;
  if (!hit.direct() && hit.colour != colour) return;
  sound("Music/StonePiece.mp3");
  if (engine::ParticleSystem* juice = level_effects::burst(hit.scene, pictureName("Juice%d.plist", colour), hit.at, 2))
    juice->setScale(0.6f);
  removeAndLeave(hit);
  int slot = -1;
  for (int k = 0; k < hit.scene.targetSlotCount() && slot < 0; ++k)
    if (ElementCode::inRange(hit.scene.targetCodeOf(k), ElementCode::JuiceCup, ElementCode::JuiceCupLast)) slot = k;
  if (slot >= 0) {
    if (engine::Sprite* cup = level_effects::picture(hit.scene, pictureName("JuiceCup_%d.png", colour), hit.at, 2)) {
      cup->runAction(rocking(10, 0.1f));
      hit.scene.TheCutFlyToTarget(cup, hit.cell, slot);
    }
  }
  clearCountdown(hit);
}

}  // namespace obstacle_hits
