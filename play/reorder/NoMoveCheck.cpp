#include "play/reorder/NoMoveCheck.h"

#include "engine/core/Node.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/chain/ChainRules.h"

namespace no_move_check {
namespace {

constexpr int kMovingActions[] = {ActionTag::Falling, ActionTag::RoadMove, ActionTag::SparkFlight,
                                  ActionTag::MachineFiring};

// Codes 7..39 other than the colour ball never start a chain.
bool startsChain(int code) {
  return (code >= ElementCode::FruitFirst && code <= ElementCode::FruitLast) || code == ElementCode::ColorBall ||
         code >= 40;
}

bool moving(const engine::Node* piece) {
  for (int tag : kMovingActions)
    if (piece->getActionByTag(tag)) return true;
  return false;
}

// A cell the finger can take into a chain: a piece on it, and no louver over it.
bool chainable(const BlastPlayingScene& scene, int cell) {
  const BoardCell& at = scene.board.boardCells[cell];
  return at.state == 1 && at.sprite && at.ground != GroundCode::Louver;
}

int colourOf(const BlastPlayingScene& scene, int cell) {
  return chain_rules::chainColour(scene.board.boardCells[cell].code);
}

// The finger steps from a cell onto a neighbour as the chain allows it.
bool step(const BlastPlayingScene& scene, int from, int to) {
  return chainable(scene, to) && !chain_rules::crossbarRefuses(scene.board.boardCells, from, to);
}

// The up to eight cells around cell.
template <class Visit>
bool anyAround(int cell, Visit visit) {
  const int row = cell / BoardColumns;
  const int column = cell % BoardColumns;
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = column - 1; c <= column + 1; ++c) {
      if (r < 0 || c < 0 || c >= BoardColumns || r * BoardColumns + c >= BoardCellCount) continue;
      const int around = r * BoardColumns + c;
      if (around != cell && visit(around)) return true;
    }
  }
  return false;
}

// A chain of three drawn from start: a neighbour, then a neighbour of that one.
bool chainFrom(const BlastPlayingScene& scene, int start) {
  const int first = colourOf(scene, start);
  return anyAround(start, [&](int second) {
    if (!step(scene, start, second)) return false;
    return anyAround(second, [&](int third) {
      return third != start && step(scene, second, third) &&
             chain_rules::chainOfThree(first, colourOf(scene, second), colourOf(scene, third));
    });
  });
}

}  // namespace

Look look(const BlastPlayingScene& scene) {
  Look result;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    if (!chainable(scene, cell)) continue;
    const bool start = startsChain(scene.board.boardCells[cell].code);
    if (start) {
      if (moving(scene.board.boardCells[cell].sprite) || scene.getChildByTag(BoardTag::Rocket + cell)) {
        result.busy = true;
        return result;
      }
      ++result.candidates;
    }
    // Coconuts chain with each other, though they count as no start piece.
    if ((start || scene.board.boardCells[cell].code == ElementCode::Coconut) && chainFrom(scene, cell)) {
      result.moveFound = true;
      return result;
    }
  }
  return result;
}

}  // namespace no_move_check
