#pragma once

// Tags of actions that several concerns look for on a piece.
namespace PieceAction {

constexpr int Falling = 10;
constexpr int RoadMove = 11;          // moving along a rolling road
constexpr int ColourBallStart = 119;  // a colour ball's activation sequence

}  // namespace PieceAction
