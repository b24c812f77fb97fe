#pragma once

// Tags of the board's nodes that several concerns look up.
//
// Children of the play layer: a piece sprite carries its cell index (0..71);
// the others carry a base plus the cell.
namespace BoardTag {

constexpr int LinkSegment = 200;  // + chain slot: the link drawn to the piece in that slot
constexpr int TargetIcon = 300;   // + target slot
constexpr int Portal = 400;       // space-portal animation
constexpr int Crossbar = 500;
constexpr int Louver = 600;
constexpr int Ice = 800;          // ice cover
constexpr int BlueMonster = 900;  // hidden blue monster's ground
constexpr int HorizontalFlyDot = 1100;  // 1100..1107: sparks of horizontal rings waiting to fly
constexpr int VerticalFlyDot = 1200;    // 1200..1207: the same for vertical rings
constexpr int FlyDotSlots = 8;
constexpr int HitMark = 1400;     // a burst on the cell; while it exists further hits are ignored
constexpr int CoconutShell = 1800;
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
constexpr int HorizontalRing = 15;  // LightRing of a long chain
constexpr int PestWings = 19;
constexpr int FishbowlBody = 21;
constexpr int Inner = 22;          // inner layer or animation of an obstacle; double ice on an ice cover
constexpr int Highlight = 22;      // on a fruit: the chain's light, so the fruit is chained
constexpr int VerticalRing = 25;
constexpr int BoxPart = 30;        // + colour 1..6: the parts of a boom box
constexpr int Effect = 33;         // a colour ball's effect, a colour machine's bar
constexpr int MachineMarker = 66;  // put by a firing colour machine on the pieces it hits
constexpr int BearBody = 77;
constexpr int KeyAnimation = 99;
constexpr int SpecialMark = 111;   // special element: blasted unchained, it starts a knife
constexpr int BombNumber = 200;    // the bomb mark with its countdown
constexpr int BallGrid = 222;      // an activated colour ball's grid
constexpr int Lock = 300;
constexpr int BrambleWarning = 301;
constexpr int KeyExit = 999;       // on a board tile
// Frame lines on a board tile; corners carry no tag.
constexpr int TopLine = 1;
constexpr int BottomLine = 2;
constexpr int LeftLine = 3;
constexpr int RightLine = 4;

}  // namespace PieceTag

// Action tags that several concerns look up on pieces.
namespace ActionTag {

constexpr int Falling = 10;
constexpr int RoadMove = 11;
constexpr int ChainPulse = 23;
constexpr int TargetFlight = 29;  // to a target, a colour machine or a bear
constexpr int BallStart = 119;    // a colour ball's start sequence
constexpr int SpecialIdle = 211;  // on a colour ball: it has been activated

}  // namespace ActionTag

// Z-orders on the play layer.
namespace BoardZ {

constexpr int Piece = -1;
constexpr int Tile = -5;

}  // namespace BoardZ
