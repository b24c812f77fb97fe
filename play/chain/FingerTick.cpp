// The finger tick: every 0.02 s the piece under the finger (or under a
// spinning knife) is found and offered to the chain, spent on a selected
// booster, or blasted by the knife.

#include <cmath>

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/chain/BoosterUse.h"
#include "play/chain/ChainRules.h"
#include "play/cut/BlastSteps.h"

namespace {

constexpr int kFingerReach = 30;
constexpr int kEmptyJuiceCup = -50;

int truncatedDistance(engine::Vec2 a, engine::Vec2 b) {
  const int dx = static_cast<int>(a.x) - static_cast<int>(b.x);
  const int dy = static_cast<int>(a.y) - static_cast<int>(b.y);
  return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

bool refused(const BlastPlayingScene& scene, int cell, int colour) {
  const int type = scene.chain.ChainType;
  if (type >= 1 && colour != chain_rules::ColourBall && colour != type) return true;
  if (scene.board.boardCells[cell].ground == GroundCode::Louver) return true;
  return type == chain_rules::CoconutChain && colour == chain_rules::ColourBall;
}

// While a tutorial finger shows the way, only its first cell starts a chain.
bool tutorialAllows(BlastPlayingScene& scene) {
  BoosterFields& boosters = scene.boosters;
  if (scene.chain.ChainType != 0 || !boosters.tutorialFinger || !boosters.tutorialFinger->isVisible()) return true;
  const int path = boosters.tutorialPathType - 1;
  const auto& paths = scene.record.tipPaths;
  if (path < 0 || path >= static_cast<int>(paths.size()) || paths[path].empty()) return false;
  if (scene.chain.lastTouchedCell != paths[path][0]) return false;
  boosters.tutorialState = 1;
  return true;
}

// The finger's piece joins the chain by its colour.
void offerToChain(BlastPlayingScene& scene, int cell, int colour) {
  int& type = scene.chain.ChainType;
  if (colour >= 1 && colour <= 6) {
    type = colour;
  } else if (colour == chain_rules::CoconutChain) {
    // A coconut cannot follow colour balls.
    if (type == 0 && scene.chain.chainLength > 0) return;
    type = chain_rules::CoconutChain;
  } else if (colour != chain_rules::ColourBall && colour > 0) {
    type = 0;
  }
  // Obstacles and empty codes (0 and below) leave the colour alone and are refused.
  scene.AddCutedTag(cell, colour);
}

// A key under the knife is not blasted; it loses its marks and covers.
void knifeOverKey(BlastPlayingScene& scene, engine::Node* key, int cell) {
  const engine::Vec2 at = key->getPosition();
  blast::stripKey(scene, key, cell, at);
  if (engine::Node* lock = key->getChildByTag(PieceTag::Lock)) {
    lock->removeFromParent();
    level_effects::burst(scene, "LockSpiece.plist", at, 1, BoardTag::HitMark + cell);
  }
  if (engine::Node* shell = key->getChildByTag(PieceTag::Shell)) {
    shell->removeFromParent();
    level_effects::burst(scene, "WaiPiece.plist", at, 1);
  }
}

// One piece under the knife. True when the tick ends with it.
bool knifeCuts(BlastPlayingScene& scene, engine::Node* piece, int cell, int colour, int code) {
  if (colour == kEmptyJuiceCup || colour == chain_rules::ColourBall) return false;
  if (colour == ElementCode::Key) {
    knifeOverKey(scene, piece, cell);
    return false;
  }
  if (engine::Node* crossbar = scene.getChildByTag(BoardTag::Crossbar + cell)) scene.RemoveCrossBar(crossbar);
  if (scene.getChildByTag(BoardTag::HitMark + cell)) return false;
  // The parts of a boom box take no blast while no bear is on the board.
  if (code >= ElementCode::SmallAnchor && code <= 29 && scene.bears.bearCount == 0) return false;
  const engine::Vec2 at = piece->getPosition();
  if (engine::Node* mark = piece->getChildByTag(PieceTag::HorizontalLine)) {
    scene.CrossFruitBow(at, cell, 0);
    mark->removeFromParent();
  }
  if (engine::Node* mark = piece->getChildByTag(PieceTag::VerticalLine)) {
    scene.CrossFruitBow(at, cell, 1);
    mark->removeFromParent();
  }
  // An obstacle whose inner layer is still fading in is passed over.
  if (code < 0) {
    engine::Node* inner = piece->getChildByTag(PieceTag::Inner);
    if (inner && inner->getOpacity() < 254) return false;
  }
  scene.FruitCutedBow(piece);
  return true;
}

}  // namespace

void BlastPlayingScene::Check_Fruit_Cut(float) {
  engine::Sprite* knife = turn.knifeSprite;
  if ((!knife && chain.touchPoint == engine::Vec2(0, 0)) || roads.roadsRolling == 1) return;
  int reach = kFingerReach;
  if (knife) {
    chain.touchPoint = knife->getPosition();
    reach = static_cast<int>(knife->getScale() * 90 + 10);
  } else if (level.movesLeft < 1 || chain.touchDuringCut || reorder.running) {
    // Out of moves, or while the pieces are reordered, the finger draws
    // nothing; a knife of the last move still cuts.
    return;
  }

  for (int cell = 0; cell < BoardCellCount; ++cell) {
    engine::Node* piece = getChildByTag(cell);
    if (!piece) continue;
    if (piece->getActionByTag(ActionTag::RoadMove)) return;
    if (truncatedDistance(chain.touchPoint, piece->getPosition()) >= reach) continue;

    // A knife passes over what the finger could not take, so it never stalls on it.
    const FruitData* data = board.fruitMap.find(dynamic_cast<engine::Sprite*>(piece));
    if (!data) {
      if (knife) continue;
      return;
    }
    const int code = data->code;
    const int colour = chain_rules::chainColour(code);
    if (!knife) {
      if (cell == chain.lastTouchedCell) return;
      chain.lastTouchedCell = cell;
    }
    if (refused(*this, cell, colour)) {
      if (knife) continue;
      return;
    }
    if (!tutorialAllows(*this)) return;

    if (knife) {
      if (knifeCuts(*this, piece, cell, colour, code)) return;
      continue;
    }
    if (boosters.selectedBooster >= 1 && boosters.selectedBooster <= 3) {
      booster_use::spend(*this, piece);
    } else {
      offerToChain(*this, cell, colour);
    }
    return;
  }
}
