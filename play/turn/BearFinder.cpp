// The bear monster beside the chain, which takes the chain's pieces.

#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"

namespace {

constexpr int kLastFinderCode = 27;

// The neighbours a chained piece looks at, in order: above, left, right, below.
std::array<int, 4> sidesOf(int cell) {
  const int column = cell % BoardColumns;
  return {cell >= BoardColumns ? cell - BoardColumns : -1, column > 0 ? cell - 1 : -1,
          column < BoardColumns - 1 ? cell + 1 : -1, cell + BoardColumns < BoardCellCount ? cell + BoardColumns : -1};
}

}  // namespace

int BlastPlayingScene::CheckMonsterTarget() {
  const auto& cells = board.boardCells;
  for (int slot = 0; slot < BoardCellCount && chain.chainCells[slot] != -1; ++slot) {
    const int cell = chain.chainCells[slot];
    const engine::Node* piece = getChildByTag(cell);
    if (piece && (piece->getChildByTag(PieceTag::Lock) || piece->getChildByTag(PieceTag::Shell))) continue;
    for (int next : sidesOf(cell)) {
      if (next < 0 || cells[next].code < ElementCode::SmallAnchor || cells[next].code > kLastFinderCode) continue;
      // The first multi-cell neighbour decides: a bear, or nothing.
      const int anchor = multi_cell::anchorCellOf(cells, next);
      return anchor >= 0 && cells[anchor].ground == GroundCode::Louver ? anchor : -1;
    }
  }
  return -1;
}
