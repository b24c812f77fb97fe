#pragma once

// Every node tag and action tag of the level scene, in one table, so that no
// two concerns ever share a range. A new use takes its numbers from here.
//
// Children of the play layer: a piece sprite carries its cell index (0..71);
// the others carry a base plus a cell, a slot or a count, as each line says.
// A piece riding a rolling road keeps its cell tag; its road and place live in
// the roads' own table.
namespace BoardTag {

constexpr int LinkSegment = 200;  // + chain slot: the link drawn to the piece in that slot
constexpr int TargetIcon = 300;   // + target slot 0..3
constexpr int Portal = 400;       // + cell: space-portal animation
constexpr int Crossbar = 500;     // + cell
constexpr int Louver = 600;       // + cell
constexpr int BearWarningTop = 666;     // the bears' warning lights, until their entrance
constexpr int BearWarningBottom = 667;
constexpr int LinePreview = 700;  // + cell: a square showing what the queued line clears reach
constexpr int Ice = 800;          // + cell: ice cover
constexpr int BlueMonster = 900;  // + cell: hidden blue monster's ground
// A notice over the board: the reorder's spinning picture or the bonus time's
// banner. While one is up no road moves.
constexpr int Notice = 1000;
constexpr int ReorderCaption = 1001;
constexpr int SkipAnimation = 1002;  // "Touch_To_Skip" of the bonus time
constexpr int MovesWarning = 1003;   // the five-moves banner
// A spark (or a bonus-time arrow, or the opening gift) flying to a cell to
// make it a line clearer or a colour ball: the base plus the target cell. The
// landing reads the kind and the cell back from the tag, and the pickers treat
// every such tag as a reservation of its cell.
constexpr int SparkToHorizontal = 1100;
constexpr int SparkToVertical = 1200;
constexpr int SparkToColourBall = 2600;
constexpr int BoosterTutorialFinger = 1299;
constexpr int BoosterTutorialOverlay = 1300;
constexpr int BoosterCaption = 1388;  // booster caption, booster-tutorial board or booster-hint hand (one at a time)
constexpr int BoosterTutorialHand = 1389;
constexpr int HitMark = 1400;     // + cell: a burst on the cell; while it exists further hits are ignored
constexpr int MovesFlyer = 1500;  // + moves: a moves bonus on its way to the moves counter
constexpr int MovesFlyerMax = 33;  // the most a continue brings
constexpr int Bee = 1600;         // + target cell
constexpr int CoconutShell = 1800;  // + cell
constexpr int PestArrival = 1900;   // + cell: a pest flying in onto the cell
constexpr int IntoMonster = 2000;   // + anchor cell: a cut piece flying into a bear
constexpr int IntoMachine = 2000;   // + colour 1..6: a fruit flying into its colour machine
constexpr int Rocket = 2200;        // + target cell
constexpr int Brambles = 2300;      // + cell
constexpr int DropPoint = 2400;     // + cell
constexpr int FireFly = 2500;       // + target cell
// Sparks released by ringed fruits wait above the board in these eight slots
// per kind until the board has settled, then take a SparkTo... tag.
constexpr int WaitingHorizontalSpark = 2700;
constexpr int WaitingVerticalSpark = 2710;
constexpr int WaitingSparkSlots = 8;
constexpr int BoosterFlyIn = 2800;  // + BoosterType 1..3: bought boosters flying to their button
constexpr int ThrownFruit = 3200;   // + target cell: a fruit thrown by a fruit tree
constexpr int ColourBallRay = 5000; // + the struck piece's tag
constexpr int Tile = 9000;          // + cell: board tile

// A cell's number when tag is base + cell for a cell on the board, else -1.
constexpr int cellOf(int tag, int base) { return tag >= base && tag < base + 72 ? tag - base : -1; }

}  // namespace BoardTag

// Children of a piece sprite (and of the covers and tiles named).
namespace PieceTag {

constexpr int HorizontalLine = 0;  // LineMark
constexpr int VerticalLine = 1;
constexpr int OldMark = 10;        // tested by the pickers; nothing on the board puts it
constexpr int HoneyMonster = 11;   // the honey monster's animation; a boom box's burst animation
constexpr int Shell = 12;
constexpr int MachineFill = 13;    // a colour machine's fill effect
constexpr int HorizontalRing = 15;  // LightRing of a long chain
constexpr int PestWings = 19;
constexpr int FishbowlBody = 21;
constexpr int Inner = 22;          // inner layer or animation of an obstacle; double ice on an ice cover
constexpr int Highlight = 22;      // on a fruit: the chain's light, so the fruit is chained
constexpr int Glow = 23;           // on a fruit: a special's highlight; on a booster button: its light
constexpr int VerticalRing = 25;
constexpr int BoxPart = 30;        // + colour 1..6: the parts of a boom box
constexpr int Effect = 33;         // a colour ball's effect, a colour machine's bar
constexpr int MachineMarker = 66;  // put by a firing colour machine on the pieces it hits
constexpr int BearBody = 77;       // on a bear's anchor; the body's hit-point label carries it too
constexpr int KeyAnimation = 99;
constexpr int BowPieceFirst = 101;  // 101..107: a bow's stacked pieces
constexpr int BowPieceLast = 107;
constexpr int SpecialMark = 111;   // special element: blasted unchained, it starts a knife
constexpr int BombNumber = 200;    // the bomb mark with its countdown
constexpr int BallGrid = 222;      // a piece the colour ball's lightning will strike
constexpr int Lock = 300;
constexpr int BrambleWarning = 301;
constexpr int KeyExit = 999;       // on a board tile
// Frame lines on a board tile; corners carry no tag.
constexpr int TopLine = 1;
constexpr int BottomLine = 2;
constexpr int LeftLine = 3;
constexpr int RightLine = 4;

}  // namespace PieceTag

// Action tags of the level scene.
namespace ActionTag {

constexpr int Falling = 10;
constexpr int RoadMove = 11;
constexpr int SparkFlight = 22;   // a spark's move to its cell
constexpr int BoosterHint = 22;   // on a booster button: the hint's bounce and pulse
constexpr int MeterFill = 22;     // on the energy meter's bar: a fill or the drain after a full meter
constexpr int ChainPulse = 23;
constexpr int HoneyCover = 26;    // a piece being replaced by spreading honey
constexpr int TargetFlight = 29;  // to a target, a colour machine or a bear
constexpr int MachineFiring = 33;
constexpr int LightGoingOut = 44;  // on a street light: it is going out with the others
constexpr int BearReaction = 78;  // on a bear's anchor: a reaction is queued
constexpr int PestMoving = 111;   // a pest climbing or escaping
constexpr int BallStart = 119;    // a colour ball's start sequence
constexpr int SpecialIdle = 211;  // on a colour ball: it has been activated; on a struck piece, its jitter

}  // namespace ActionTag

// Opacities that mark what a piece is.
namespace PieceOpacity {

constexpr int BeeFruit = 254;  // a fruit that releases a bee when blasted

}  // namespace PieceOpacity

// Z-orders on the play layer.
namespace BoardZ {

constexpr int Piece = -1;
constexpr int Tile = -5;

}  // namespace BoardZ
