#pragma once

// Tags of the board's nodes that several concerns look up.
//
// Children of the play layer: a piece sprite carries its cell index (0..71);
// the others carry a base plus the cell.
namespace BoardTag {

constexpr int Portal = 400;       // space-portal animation
constexpr int Crossbar = 500;
constexpr int Louver = 600;
constexpr int Ice = 800;          // ice cover
constexpr int BlueMonster = 900;  // hidden blue monster's ground
constexpr int Brambles = 2300;
constexpr int DropPoint = 2400;
constexpr int Tile = 9000;        // board tile

}  // namespace BoardTag

// Children of a piece sprite (and of the covers and tiles named).
namespace PieceTag {

constexpr int HorizontalLine = 0;  // LineMark
constexpr int VerticalLine = 1;
constexpr int HoneyMonster = 11;   // the honey monster's animation
constexpr int Shell = 12;
constexpr int FishbowlBody = 21;
constexpr int Inner = 22;          // inner layer or animation of an obstacle; double ice on an ice cover
constexpr int BoxPart = 30;        // + colour 1..6: the parts of a boom box
constexpr int Effect = 33;         // a colour ball's effect, a colour machine's bar
constexpr int KeyAnimation = 99;
constexpr int BombNumber = 200;
constexpr int Lock = 300;
constexpr int BrambleWarning = 301;  // brambles about to grow over the piece
constexpr int KeyExit = 999;       // on a board tile
// Frame lines on a board tile; corners carry no tag.
constexpr int TopLine = 1;
constexpr int BottomLine = 2;
constexpr int LeftLine = 3;
constexpr int RightLine = 4;

}  // namespace PieceTag

// Z-orders on the play layer.
namespace BoardZ {

constexpr int Piece = -1;
constexpr int Tile = -5;

}  // namespace BoardZ
