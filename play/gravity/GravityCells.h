#pragma once

#include "play/board/BoardModel.h"
#include "play/board/CellAttr.h"
#include "play/specials/RoadFields.h"

// What falling and refill read of the board: rows, columns and portals.
namespace gravity {

constexpr bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }
constexpr int rowOf(int cell) { return cell / BoardColumns; }
// Also for the positions above the board (-8..-1), whose column is position + 8.
constexpr int columnOf(int cell) { return (cell % BoardColumns + BoardColumns) % BoardColumns; }

// An entrance or an exit of a space portal, as falls tell them apart.
constexpr bool isPortalAttr(int attr) {
  return attr >= CellAttr::PortalEntranceFirst && attr <= CellAttr::PortalExitLast;
}
constexpr bool isPortalExitAttr(int attr) {
  return attr >= CellAttr::PortalExitFirst && attr <= CellAttr::PortalExitLast;
}

// The entrance that feeds cell when cell is the exit of a recorded pair, else -1.
inline int portalEntranceOf(const BoardFields& board, const RoadFields& roads, int cell) {
  if (!onBoard(cell)) return -1;
  const int attr = board.boardCells[cell].attr;
  if (!isPortalExitAttr(attr)) return -1;
  const int entrance = roads.portalTable[attr - CellAttr::PortalExitFirst + 1].entrance;
  return onBoard(entrance) ? entrance : -1;
}

}  // namespace gravity
