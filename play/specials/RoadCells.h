#pragma once

#include "engine/core/Geometry.h"
#include "play/board/BoardModel.h"
#include "play/board/CellAttr.h"

// How a road cell reads: its direction, where it sends a piece, and who feeds it.
namespace road_cells {

constexpr bool onBoard(int cell) { return cell >= 0 && cell < BoardCellCount; }

// A road value: a direction 11..14 or a fixed tile 15..19.
constexpr bool isRoadValue(int attr) { return attr >= CellAttr::RoadLeft && attr <= 19; }

// The road value an attr stands for: 11..19 as it is, 101..149 by the digit
// of tens of its overlay form; 0 for anything else.
constexpr int directionOf(int attr) {
  if (isRoadValue(attr)) return attr;
  if (attr >= CellAttr::RoadOverlayFirst && attr <= CellAttr::RoadOverlayLast) return (attr - 100) / 10 + 11;
  return 0;
}

// The cell a piece on cell moves to along direction; -1 for a fixed tile or
// off the board. Left and right steps wrap round a row's end, as the roads
// are traced.
constexpr int nextCell(int cell, int direction) {
  int next = -1;
  switch (direction) {
    case CellAttr::RoadLeft: next = cell - 1; break;
    case CellAttr::RoadRight: next = cell + 1; break;
    case CellAttr::RoadUp: next = cell - BoardColumns; break;
    case CellAttr::RoadDown: next = cell + BoardColumns; break;
    default: break;
  }
  return onBoard(next) ? next : -1;
}

// A shift of distance points the way a direction points (y grows upwards); none for a fixed tile.
inline engine::Vec2 along(int direction, float distance) {
  switch (direction) {
    case CellAttr::RoadLeft: return {-distance, 0};
    case CellAttr::RoadRight: return {distance, 0};
    case CellAttr::RoadUp: return {0, distance};
    case CellAttr::RoadDown: return {0, -distance};
    default: return {0, 0};
  }
}

}  // namespace road_cells
