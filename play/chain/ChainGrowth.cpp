// A piece offered by the finger joins the chain, closes a loop, cuts the
// chain back to where it was chained before, or is refused.

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/chain/ChainMarks.h"
#include "play/chain/ChainRules.h"

namespace {

constexpr int kCircleFromSlot = 8;         // the 9th piece brings the red circle
constexpr int kCircleFromHighestLevel = 3;
constexpr int kLoopFromLength = 5;         // a chain this long may start over from its first piece

bool inChainBefore(const ChainFields& chain, int cell, int slot) {
  for (int k = 0; k < slot; ++k)
    if (chain.chainCells[k] == cell) return true;
  return false;
}

// Empties a slot after the one the finger returned to: the piece leaves the
// chain unless it still stands in an earlier slot (the first piece of a loop).
void emptySlot(BlastPlayingScene& scene, int slot, bool lockKeepsMarks) {
  ChainFields& chain = scene.chain;
  const int cell = chain.chainCells[slot];
  engine::Node* piece = scene.getChildByTag(cell);
  if (piece && !inChainBefore(chain, cell, slot)) {
    chain_marks::unchain(piece);
    if (!(lockKeepsMarks && piece->getChildByTag(PieceTag::Lock)))
      chain.LineComboState = chain_marks::stateWithoutMarksOf(chain.LineComboState, piece);
    if (chain.redCircleSprite && piece->getChildByTag(PieceTag::SpecialMark)) chain_marks::removeRedCircle(scene);
  }
  scene.removeChildByTag(BoardTag::LinkSegment + slot);
  chain.chainCells[slot] = -1;
  --chain.chainLength;
}

// The finger is back on the piece of slot j: everything after it leaves the chain.
void cutBackTo(BlastPlayingScene& scene, int j, bool lockKeepsMarks) {
  ChainFields& chain = scene.chain;
  for (int k = j + 1; k < BoardCellCount && chain.chainCells[k] != -1; ++k) emptySlot(scene, k, lockKeepsMarks);
  const int cell = chain.chainCells[j];
  if (chain.redCircleSprite) {
    std::optional<float> scale = chain_rules::redCircleScaleAfterCutBack(j, chain.redCircleIndex);
    if (scale) {
      chain.redCircleSprite->runAction(engine::ScaleTo::create(0.2f, *scale));
      if (engine::Node* piece = scene.getChildByTag(cell)) chain_marks::moveRedCircle(scene, piece->getPosition(), false);
    } else {
      chain_marks::removeRedCircle(scene);
    }
  }
  chain_rules::queuesAfterCutBack(chain.LineComboState, cell, scene.lines.lineQueueH, scene.lines.lineQueueV);
}

// A new piece, or the first piece again closing a loop, takes slot n.
void append(BlastPlayingScene& scene, engine::Node* piece, int cell, int n) {
  ChainFields& chain = scene.chain;
  ++chain.chainLength;
  chain.chainCells[n] = cell;
  if (!piece->getChildByTag(PieceTag::Highlight)) chain_marks::markChained(scene, piece, cell, n);

  const bool special = piece->getChildByTag(PieceTag::SpecialMark) != nullptr;
  if (!chain.redCircleSprite) {
    if (scene.level.highestLevel >= kCircleFromHighestLevel && (n == kCircleFromSlot || special)) {
      chain.redCircleSprite = engine::Sprite::create("Red_Circle.png");
      if (engine::Sprite* circle = chain.redCircleSprite) {
        circle->setScale(0);
        scene.addChild(circle, -3);
        circle->runAction(engine::ScaleTo::create(0.2f, 0.8f));
        chain.redCircleIndex = n;
      }
    }
  } else {
    chain.redCircleSprite->runAction(
        engine::ScaleTo::create(0.2f, chain_rules::redCircleScaleAfterAppend(n, chain.redCircleIndex)));
  }
  chain_marks::moveRedCircle(scene, piece->getPosition(), true);

  chain_rules::queuesAfterAppend(chain.LineComboState, cell, scene.lines.lineQueueH, scene.lines.lineQueueV);
  if (n >= 1) scene.PutLineOnFruit(chain.chainCells[n - 1], cell, n);
}

}  // namespace

int BlastPlayingScene::AddCutedTag(int cell, int colour) {
  if (cell < 0 || cell >= BoardCellCount) return 0;
  if ((colour != chain_rules::ColourBall && chain.ChainType < 1) || roads.roadsRolling == 1) return 0;
  engine::Node* piece = getChildByTag(cell);
  if (!piece) return 0;

  // A chained piece is searched for from the start, unless it is the first
  // piece of a long chain, which may close a loop.
  int n = chain.chainLength;
  const bool first = chain.chainLength > 0 && cell == chain.chainCells[0];
  if (piece->getChildByTag(PieceTag::Highlight)) n = chain.chainLength > 3 && first ? chain.chainLength : 0;
  for (; n < BoardCellCount && chain.chainCells[n] != -1; ++n) {
    if (chain.chainCells[n] == cell) {
      cutBackTo(*this, n, false);
      return 0;
    }
  }
  // Repeated loops can fill every slot; nothing more joins then.
  if (n >= BoardCellCount) return 0;
  if (n == 0) {
    append(*this, piece, cell, n);
    return 1;
  }

  const int previous = chain.chainCells[n - 1];
  if (previous < 0) return 0;
  if (!chain_rules::areNeighbours(previous, cell)) {
    // From elsewhere onto the first piece: a long chain starts over from it.
    if (chain.chainLength >= kLoopFromLength && first) cutBackTo(*this, 0, true);
    return 0;
  }
  if (chain_rules::crossbarRefuses(board.boardCells, previous, cell)) return 0;
  append(*this, piece, cell, n);
  return 1;
}

void BlastPlayingScene::PutLineOnFruit(int fromCell, int toCell, int slot) {
  if (fromCell < 0 || toCell < 0 || fromCell >= BoardCellCount || toCell >= BoardCellCount) return;
  engine::Node* from = getChildByTag(fromCell);
  engine::Node* to = getChildByTag(toCell);
  if (!from || !to) return;
  const std::optional<chain_rules::LinkSegment> segment =
      chain_rules::linkSegment(static_cast<int>(from->getPositionX()), static_cast<int>(from->getPositionY()),
                               static_cast<int>(to->getPositionX()), static_cast<int>(to->getPositionY()), slot);
  if (!segment) return;
  engine::Sprite* link = engine::Sprite::create(segment->picture);
  if (!link) return;
  link->setPosition(static_cast<float>(segment->x), static_cast<float>(segment->y));
  addChild(link, -2, BoardTag::LinkSegment + slot);
}
