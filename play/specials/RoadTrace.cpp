// The roads of a board, traced once while it is built: each road is an
// ordered list of cells, a closed loop from the cell it was entered by, or an
// open road from its head (the cell nothing feeds) to its end.

#include <algorithm>

#include "play/BlastPlayingScene.h"
#include "play/board/CellAttr.h"
#include "play/specials/RoadCells.h"

namespace {

using road_cells::directionOf;
using road_cells::onBoard;

constexpr bool inRow(int a, int b) { return a >= 0 && b >= 0 && a / BoardColumns == b / BoardColumns; }

int directionAt(const BoardFields& board, int cell) {
  return onBoard(cell) ? directionOf(board.boardCells[cell].attr) : 0;
}

// Whether the road of cell from points into cell into.
bool feeds(const BoardFields& board, int from, int into) {
  if (!onBoard(from)) return false;
  const bool sideways = from == into - 1 || from == into + 1;
  if (sideways && !inRow(from, into)) return false;
  return road_cells::nextCell(from, directionAt(board, from)) == into;
}

// A cell that a road cell sends its pieces to is not one of its feeders; the
// other three neighbours may be.
bool hasFeeder(const BoardFields& board, int cell) {
  const int ahead = road_cells::nextCell(cell, directionAt(board, cell));
  for (int next : {cell + 1, cell - 1, cell - BoardColumns, cell + BoardColumns})
    if (next != ahead && feeds(board, next, cell)) return true;
  return false;
}

// A cell where a road turns is also reached straight from behind: it belongs
// to that straight road, and a trace coming round the bend ends before it.
bool fedStraightFromBehind(const BoardFields& board, int cell) {
  const int direction = directionAt(board, cell);
  int behind = -1;
  switch (direction) {
    case CellAttr::RoadLeft: behind = cell == BoardCellCount - 1 ? -1 : cell + 1; break;
    case CellAttr::RoadRight: behind = cell == 0 ? -1 : cell - 1; break;
    case CellAttr::RoadUp: behind = cell + BoardColumns; break;
    case CellAttr::RoadDown: behind = cell - BoardColumns; break;
    default: return false;
  }
  return directionAt(board, behind) == direction;
}

}  // namespace

void BlastPlayingScene::SearchRiverRoadNum(int cell) {
  if (!onBoard(cell) || directionAt(board, cell) == 0) return;
  for (const std::vector<int>& road : roads.roadList)
    if (std::find(road.begin(), road.end(), cell) != road.end()) return;
  AddRiverRoadNum(cell);
}

bool BlastPlayingScene::AddRiverRoadNum(int start) {
  std::vector<int> path{start};
  auto store = [this, &path] {
    if (path.size() >= 2) roads.roadList.push_back(path);
  };
  for (int at = start;;) {
    const int direction = directionAt(board, at);
    const int next = road_cells::nextCell(at, direction);
    if (next < 0) break;
    const int nextDirection = directionAt(board, next);
    if (nextDirection == 0) break;
    if (nextDirection != direction && fedStraightFromBehind(board, next)) break;
    if (next == start) {
      store();
      return true;
    }
    // A road that runs into itself anywhere but its start ends there.
    if (std::find(path.begin(), path.end(), next) != path.end()) break;
    path.push_back(next);
    at = next;
  }
  for (int next : {start - 1, start + 1, start - BoardColumns, start + BoardColumns}) CheckIceOnRoad(next);
  if (!hasFeeder(board, start)) store();
  return false;
}
