#pragma once

// GroundCode: what stands on a cell's floor or edges, drawn before the piece.
namespace GroundCode {

constexpr int None = 0;
constexpr int Louver = 1;          // the cell cannot be chained; on a multi-cell anchor: a bear monster
constexpr int CrossbarRight = 2;   // crossbar on the cell's right edge
constexpr int CrossbarBottom = 3;  // crossbar on the cell's bottom edge
constexpr int DropPoint = 4;       // new pieces enter the board here

}  // namespace GroundCode
