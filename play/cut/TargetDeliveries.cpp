// Where a blasted piece counts: the target slots are walked in order, and the
// piece, the ice under it, its bramble or its coconut shell fly to theirs.

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/cut/BlastSteps.h"
#include "play/targets/TargetCode.h"

namespace blast {

namespace {

constexpr int kMaxDeliveries = 3;

// The piece flies to the slot; once it is already on its way somewhere (a
// machine, another target) a picture of it goes instead, so no flight is cut short.
void sendPiece(Blast& b, int slot, bool& pieceFlying) {
  engine::Node* flyer = b.piece;
  if (pieceFlying) flyer = level_effects::picture(b.scene, b.piece->getPictureName(), b.at, 3);
  pieceFlying = true;
  b.scene.FruitFlyToTarget(flyer, slot);
}

bool isBombDelivery(const Blast& b, int target) {
  return target == TargetCode::Bomb && b.scene.bears.attackedBear < 1 && b.piece->getChildByTag(PieceTag::BombNumber);
}

}  // namespace

int deliverToTargets(Blast& b, bool intoMachine) {
  BlastPlayingScene& scene = b.scene;
  if (intoMachine && !b.ice) return 0;
  bool pieceFlying = intoMachine;
  int deliveries = 0;
  for (int slot = 0; slot < scene.targetSlotCount() && deliveries < kMaxDeliveries; ++slot) {
    const int target = scene.targetCodeOf(slot);
    if (isBombDelivery(b, target)) {
      b.piece->removeChildByTag(PieceTag::BombNumber);
      scene.bombs.bombCountdown[b.cell] = -1;
      sendPiece(b, slot, pieceFlying);
      ++deliveries;
      continue;
    }
    if (scene.bears.attackedBear < 1 && target == b.colour && target != TargetCode::Ice) {
      // Bee fruits and painted eggs count elsewhere; shelled and bomb fruits count for their colour.
      if (b.piece->getOpacity() == PieceOpacity::BeeFruit ||
          ElementCode::inRange(b.code, ElementCode::PaintedEggFirst, ElementCode::PaintedEggLast))
        break;
      ++deliveries;
      if (b.colour == ElementCode::PestFirst) {
        engine::Sprite* pest = level_effects::picture(scene, pictureName("Pest_%d.png", b.code - 50), b.at, 3);
        b.piece->removeFromParent();
        pieceFlying = true;
        scene.TheCutFlyToTarget(pest, b.cell, slot);
      } else if (b.colour == ElementCode::ColorBall) {
        b.piece->removeFromParent();
        pieceFlying = true;
      } else {
        sendPiece(b, slot, pieceFlying);
      }
      if (!b.ice) break;
      continue;
    }
    if (b.ice && target == TargetCode::Ice) {
      // A double ice sends its inner layer as a picture of its own; a single one flies itself.
      if (engine::Node* inner = b.ice->getChildByTag(PieceTag::Inner)) {
        scene.FruitFlyToTarget(level_effects::picture(scene, "ice_cube.png", b.at, -4), slot);
        inner->removeFromParent();
      } else {
        scene.FruitFlyToTarget(b.ice, slot);
      }
      continue;
    }
    if (b.bramble && target == TargetCode::Brambles) {
      level_effects::burst(scene, "Brambles_piece1.plist", b.at, -1);
      scene.FruitFlyToTarget(level_effects::picture(scene, "Brambles_1.png", b.at, 2), slot);
      b.bramble->removeFromParent();
      break;
    }
    if (b.coconutShell && target == TargetCode::Coconut) {
      scene.FruitFlyToTarget(level_effects::picture(scene, "Coconut_2.png", b.at, -4), slot);
      b.coconutShell->removeFromParent();
      break;
    }
  }
  return deliveries;
}

}  // namespace blast
