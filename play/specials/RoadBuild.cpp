// Road cells as board building draws them: the overlay a road cell carries
// (ice, an exit, a hidden blue monster) and the tile picture, which bends
// where a road turns.

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardBuilder.h"
#include "play/board/BoardTags.h"
#include "play/board/CellAttr.h"
#include "play/specials/RoadCells.h"

namespace {

using road_cells::isRoadValue;
using road_cells::onBoard;

constexpr int kTileZ = -4;
// The overlay digit of a road value 101..149.
constexpr int kIce = 1;
constexpr int kExit = 2;
constexpr int kDoubleIce = 3;
constexpr int kBlueMonster = 5;
constexpr int kBlueMonsterUnderDoubleIce = 6;
// The picture of attr 100, which no other rule names.
constexpr int kLooseTilePicture = 90;

// The neighbours' attrs a tile looks at; 0 off the board.
struct Around {
  int cell;
  int left, right, up, down;
  bool leftInRow, rightInRow;
};

Around around(const BoardFields& board, int cell) {
  auto attrAt = [&](int at) { return onBoard(at) ? board.boardCells[at].attr : 0; };
  const int row = cell / BoardColumns;
  return {cell,
          attrAt(cell - 1),
          attrAt(cell + 1),
          attrAt(cell - BoardColumns),
          attrAt(cell + BoardColumns),
          (cell - 1) / BoardColumns == row && cell >= 1,
          (cell + 1) / BoardColumns == row};
}

// The tile of a straight road is its own number; a road that a neighbour
// enters from the side shows a bend from that side.
int tilePicture(int attr, const Around& n) {
  const int c = n.cell;
  const bool top = c >= BoardColumns, bottom = c <= BoardCellCount - 1 - BoardColumns;
  switch (attr) {
    case CellAttr::RoadLeft:
      if (c != 0 && n.left == CellAttr::RoadLeft && n.right == CellAttr::RoadLeft && n.leftInRow && n.rightInRow &&
          c != BoardCellCount - 1)
        return 1;
      if (isRoadValue(n.left) && n.leftInRow && top && n.up == CellAttr::RoadDown) return 8;
      if (isRoadValue(n.left) && n.leftInRow && bottom && n.down == CellAttr::RoadUp) return 5;
      break;
    case CellAttr::RoadRight:
      if (c != 0 && n.left == CellAttr::RoadRight && n.right == CellAttr::RoadRight && n.leftInRow && n.rightInRow &&
          c != BoardCellCount - 1)
        return 2;
      if (c != BoardCellCount - 1 && isRoadValue(n.right) && n.rightInRow && top && n.up == CellAttr::RoadDown)
        return 9;
      if (c != BoardCellCount - 1 && isRoadValue(n.right) && n.rightInRow && bottom && n.down == CellAttr::RoadUp)
        return 12;
      break;
    case CellAttr::RoadUp: {
      if (!top || !isRoadValue(n.up)) break;
      const bool notFedFromBelow = n.down != CellAttr::RoadUp || !bottom;
      if (c != BoardCellCount - 1 && n.right == CellAttr::RoadLeft && n.rightInRow && notFedFromBelow) return 10;
      if (c != 0 && n.left == CellAttr::RoadRight && n.leftInRow && notFedFromBelow) return 7;
      break;
    }
    case CellAttr::RoadDown: {
      if (!bottom || !isRoadValue(n.down)) break;
      const bool notFedFromAbove = !top || n.up != CellAttr::RoadDown;
      if (n.right == CellAttr::RoadLeft && n.rightInRow && notFedFromAbove) return 11;
      if (c != 0 && n.left == CellAttr::RoadRight && n.leftInRow && notFedFromAbove) return 6;
      break;
    }
    default:
      break;
  }
  return attr == CellAttr::FixedRoadLoose ? kLooseTilePicture : attr - 10;
}

}  // namespace

void BlastPlayingScene::CheckIceOnRoad(int cell) {
  if (!onBoard(cell)) return;
  BoardCell& record = board.boardCells[cell];
  const int before = record.attr;
  if (before < CellAttr::RoadOverlayFirst || before > CellAttr::RoadOverlayLast) return;
  record.attr = road_cells::directionOf(before);
  const int overlay = (before - 100) % 10;
  if (overlay == 0) return;
  BoardBuilder builder(*this);
  builder.boardTile(cell);
  switch (overlay) {
    case kIce:
    case kDoubleIce:
      builder.drawIce(cell, overlay == kDoubleIce);
      break;
    case kExit:
      builder.drawKeyExit(cell, true);
      break;
    case kBlueMonster:
    case kBlueMonsterUnderDoubleIce:
      builder.drawBlueMonster(cell, overlay == kBlueMonsterUnderDoubleIce);
      break;
    default:
      break;
  }
}

void BlastPlayingScene::drawRoadTile(int cell) {
  // The neighbours are read as plain road values, so those still in their overlay form are drawn first.
  for (int next : {cell - 1, cell + 1, cell - BoardColumns, cell + BoardColumns}) CheckIceOnRoad(next);
  const BoardCell& record = board.boardCells[cell];
  const int picture = tilePicture(record.attr, around(board, cell));
  if (engine::Sprite* tile = engine::Sprite::create(pictureName("transfer_%d.png", picture))) {
    tile->setPosition(record.x, record.y);
    addChild(tile, kTileZ);
  }
  roads.roadsOnBoard = true;
}
