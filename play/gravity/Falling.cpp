// The refill tick: pieces fall into the empty cells below them, through
// portals and past holes, and new pieces enter from drop points or from above
// the board, one small step per tick.

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"
#include "play/gravity/GravityCells.h"

namespace {

constexpr float kTickSeconds = 0.07f;
constexpr float kTickSecondsAfterContinue = 0.04f;
constexpr float kSettledStepDelay = 0.3f;
// The search for a piece examines the empty cell's start position and at most this many more.
constexpr int kFurtherPositions = 13;
// A cell code from here on stops the search and counts the board as settled.
constexpr int kSettlingCode = 71;

using gravity::columnOf;
using gravity::rowOf;

// One scan of the board: columns 7 to 0, in each the rows from the bottom up.
class RefillScan {
 public:
  explicit RefillScan(BlastPlayingScene& scene) : scene_(scene), cells_(scene.board.boardCells) {}

  // False when a piece still on its way stopped the scan for this tick.
  bool run() {
    for (int column = BoardColumns - 1; column >= 0; --column) {
      for (int row = BoardRows - 1; row >= 0; --row) {
        const int cell = row * BoardColumns + column;
        if (cells_[cell].state != 0) continue;
        const Outcome outcome = fill(cell);
        if (outcome == Outcome::EndScan) return false;
        if (outcome == Outcome::EndColumn) break;
      }
    }
    return true;
  }

  bool moved() const { return moved_; }

 private:
  enum class Outcome { NextCell, EndColumn, EndScan };

  // The position after p on the way up: a portal exit leads to its entrance.
  int nextPosition(int p) const {
    const int entrance = gravity::portalEntranceOf(scene_.board, scene_.roads, p);
    return entrance >= 0 ? entrance : p - BoardColumns;
  }

  Outcome fill(int cell) {
    scene_.gravity.boardSettled = 0;
    const int entrance = gravity::portalEntranceOf(scene_.board, scene_.roads, cell);
    int p = entrance >= 0 ? entrance : cell;
    for (int examined = 0; examined <= kFurtherPositions; ++examined, p = nextPosition(p)) {
      if (p < 0) return topReached(cell, p, entrance);
      const BoardCell& at = cells_[p];
      const bool topRow = p < BoardColumns;
      if (!topRow && cells_[p - BoardColumns].attr == CellAttr::KeyExit) return Outcome::NextCell;
      if (at.state == -1) continue;
      if (!topRow && cells_[p - BoardColumns].ground == GroundCode::CrossbarBottom) return Outcome::NextCell;
      if (at.state == 0) {
        if (at.ground != GroundCode::DropPoint) continue;
        scene_.CreateNewFruit(cell, p);
        moved_ = true;
        return Outcome::EndColumn;
      }
      if (at.code >= kSettlingCode) {
        scene_.gravity.boardSettled = 1;
        return Outcome::NextCell;
      }
      if (multi_cell::isMultiCellCode(at.code)) return Outcome::NextCell;
      // Pieces above a fishbowl or a fruit tree fall past it.
      if (at.code == ElementCode::Fishbowl || (at.code <= ElementCode::FruitTree && at.code >= -43)) continue;
      engine::Sprite* piece = at.sprite;
      if (!piece) continue;
      if (piece->getActionByTag(ActionTag::Falling) || piece->getActionByTag(ActionTag::RoadMove))
        return Outcome::EndScan;
      if (staysPut(at, *piece)) return Outcome::NextCell;
      movePiece(p, cell);
      // A piece lifted by a portal or taken from another column leaves this column's own stack to fill.
      return rowOf(p) > rowOf(cell) || columnOf(p) != columnOf(cell) ? Outcome::NextCell : Outcome::EndColumn;
    }
    return Outcome::NextCell;
  }

  // Honey, honey monsters, juice jars, the fixed obstacles and covered or busy pieces hold their cell.
  static bool staysPut(const BoardCell& at, const engine::Sprite& piece) {
    return (at.code >= ElementCode::Honey && at.code <= ElementCode::JuiceJarFirst) ||
           piece.getChildByTag(PieceTag::BrambleWarning) || piece.getChildByTag(PieceTag::Lock) ||
           (at.code >= ElementCode::StreetLight && at.code <= ElementCode::Ore) ||
           piece.getActionByTag(ActionTag::BallStart);
  }

  void movePiece(int from, int to) {
    BoardCell& source = cells_[from];
    BoardCell& target = cells_[to];
    engine::Sprite* piece = source.sprite;
    target.state = 1;
    target.sprite = piece;
    target.code = source.code;
    // The piece's parameter (an energy drink's moves, say) goes with the piece.
    target.extra = source.extra;
    source.state = 0;
    source.sprite = nullptr;
    source.code = 0;
    source.extra = 0;
    if (piece->getChildByTag(PieceTag::BombNumber)) {
      auto& countdown = scene_.bombs.bombCountdown;
      countdown[to] = countdown[from];
      countdown[from] = -1;
    }
    scene_.DropFruitDown(piece, to, from);
    moved_ = true;
  }

  Outcome topReached(int cell, int position, int entrance) {
    if (scene_.board.hasDropPoints) return Outcome::EndColumn;
    // An empty portal exit is fed through its entrance, which is filled first.
    scene_.CreateNewFruit(entrance >= 0 ? entrance : cell, position);
    moved_ = true;
    return Outcome::EndColumn;
  }

  BlastPlayingScene& scene_;
  std::array<BoardCell, BoardCellCount>& cells_;
  bool moved_ = false;
};

}  // namespace

void BlastPlayingScene::Check_Blank_Data(float) {
  const bool scan = end.levelOver == 1 || (level.cutRunning != 1 && gravity.boardSettled != 1);
  if (!scan) {
    // The settled board owes the roads and the creatures their step.
    if (gravity.specialsPending != 1) return;
    // Roads roll once per move. On a board with roads the creatures step with
    // them: the board settling again after the road step owes them nothing.
    const bool roadStep = roads.roadsOnBoard && roads.roadStepDue == 1;
    if (roadStep) {
      roads.roadsRolling = 1;
      armOnce("RoadStartRollingSch", &BlastPlayingScene::RoadStartRollingSch, kSettledStepDelay);
    }
    if (board.butterflyKind >= 1 && gravity.butterflyStepAllowed == 1 && (roadStep || !roads.roadsOnBoard)) {
      armOnce("ButterFlyColorSchedule", &BlastPlayingScene::ButterFlyColorSchedule, kSettledStepDelay);
      gravity.specialsPending = 0;
    } else {
      gravity.specialsPending = 0;
      gravity.butterflyStepAllowed = 1;
    }
    return;
  }

  gravity.boardSettled = 1;
  RefillScan refill(*this);
  if (!refill.run() || refill.moved()) return;
  if ((roads.roadStepDue == 1 && roads.roadsRolling == 0) || board.butterflyKind >= 1) gravity.specialsPending = 1;
  gravity.boardSettled = 1;
}

void BlastPlayingScene::armBlankCheck(bool afterContinue) {
  schedule("Check_Blank_Data", [this](float dt) { Check_Blank_Data(dt); },
           afterContinue ? kTickSecondsAfterContinue : kTickSeconds);
}
