/*
 * Works out how far a line clear runs along a row or column and lists its cells in firing order.
 * blockersOf walks outwards from the cell in both directions to the first piece that stops a line.
 * sweepOrder turns that result into cells without looking at the board, so it needs blockers found
 * for the same cell and direction.
 */
#include "play/specials/LineSpan.h"

#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"

namespace line_span {

namespace {

constexpr int kLowestPassable = -10;  // barrels, jars, honey and above let a line through

bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }

// A street light lets the line through while it stands uncovered.
bool stopsLine(const BlastPlayingScene& scene, int cell) {
  const int code = scene.board.boardCells[cell].code;
  if (code >= kLowestPassable) return false;
  if (code != ElementCode::StreetLight) return true;
  const engine::Node* light = scene.getChildByTag(cell);
  // A light whose sprite is missing stops the line too.
  return !light || light->getChildByTag(PieceTag::Inner);
}

// The first blocker from cell on, stepping by step while inside says so.
template <typename Inside>
int firstBlocker(const BlastPlayingScene& scene, int cell, int step, Inside inside) {
  // The walk starts on the cell itself, so a blocker there becomes both low and high and the sweep
  // holds that one cell.
  for (int c = cell; inside(c); c += step)
    if (stopsLine(scene, c)) return c;
  return -1;
}

}  // namespace

Blockers blockersOf(const BlastPlayingScene& scene, int cell, int direction) {
  if (scene.board.obstaclesOnBoard < 1 || !onBoard(cell)) return {};
  if (direction == Vertical)
    return {firstBlocker(scene, cell, BoardColumns, onBoard), firstBlocker(scene, cell, -BoardColumns, onBoard)};
  const int row = cell / BoardColumns;
  // The check for negatives is needed in the top row: -1 / BoardColumns truncates to 0 and would
  // pass as row 0.
  auto inRow = [row](int c) { return c >= 0 && c / BoardColumns == row; };
  return {firstBlocker(scene, cell, -1, inRow), firstBlocker(scene, cell, 1, inRow)};
}

std::vector<int> sweepOrder(int cell, int direction, Blockers blockers) {
  std::vector<int> cells;
  if (!onBoard(cell)) return cells;
  if (direction == Vertical) {
    const int column = cell % BoardColumns;
    // Indices grow downwards, so the column's top cell has the column number as its index.
    const int top = blockers.high >= 0 ? blockers.high : column;
    const int bottom = blockers.low >= 0 ? blockers.low : column + BoardColumns * (BoardRows - 1);
    for (int c = cell; c >= top; c -= BoardColumns) cells.push_back(c);
    for (int c = cell + BoardColumns; c <= bottom; c += BoardColumns) cells.push_back(c);
    return cells;
  }
  const int rowStart = cell - cell % BoardColumns;
  const int right = blockers.high >= 0 ? blockers.high : rowStart + BoardColumns - 1;
  const int left = blockers.low >= 0 ? blockers.low : rowStart;
  for (int c = cell; c <= right; ++c) cells.push_back(c);
  for (int c = cell - 1; c >= left; --c) cells.push_back(c);
  return cells;
}

}  // namespace line_span
