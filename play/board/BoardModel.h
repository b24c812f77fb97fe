#pragma once

#include <array>
#include <map>

#include "play/FilledArray.h"
#include "play/board/FruitMap.h"

namespace engine {
class Sprite;
}

constexpr int BoardColumns = 8;
constexpr int BoardRows = 9;
constexpr int BoardCellCount = BoardColumns * BoardRows;

// One cell of the board. state: -1 a hole, 0 a board cell without a piece, 1 a cell holding a piece.
struct BoardCell {
  int state = -1;
  engine::Sprite* sprite = nullptr;  // owned by the play layer, tagged with the cell
  int code = 0;                      // ElementCode
  int attr = 0;                      // CellAttr
  int x = 0;                         // centre in design points
  int y = 0;
  int ground = 0;                    // GroundCode
  int extra = 0;                     // the piece's parameter
};

struct BoardGeometry {
  int originX = 8;
  int originY = 162;
  int cellWidth = 58;
  int cellHeight = 58;
};

struct BoardOffset {
  int x = 0;
  int y = 0;
};

// The board and the counts that board building writes.
struct BoardFields {
  std::array<BoardCell, BoardCellCount> boardCells{};
  FruitMap fruitMap;
  BoardGeometry boardGeometry;
  BoardOffset boardOffset;
  int rowAdjust = -35;  // -28 when the level's cells span all nine rows
  int hasDropPoints = 0;
  std::array<int, 6> levelColours{};
  int levelColourCount = 0;
  int obstaclesOnBoard = 0;  // 1 obstacles that line blasts test, 2 a fruit tree
  bool blueMonstersOnBoard = false;
  int blueMonsterCellCount = 0;
  std::array<int, 3> barrelLayerCounts{};  // at least 1, at least 2, 3 layers
  std::array<int, 3> jarLayerCounts{};
  int iceCount = 0;
  std::array<int, 15> honeyMonsterCells = filledArray<15>(-1);
  int butterflyKind = 0;  // 1 pests, 2 chameleons
  int snailsOnBoard = 0;
};
