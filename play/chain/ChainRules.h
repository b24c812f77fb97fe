#pragma once

#include <array>
#include <optional>
#include <string>

#include "play/board/BoardModel.h"

// The rules of chain drawing that need no scene: colours, neighbours and
// crossbars, the pictures of the chain's lights and links, the line specials'
// state and queues, and the red circle's growth.
namespace chain_rules {

constexpr int ColourBall = 13;
constexpr int CoconutChain = 14;

// The colour a piece chains with: its code, chameleons, pests and painted eggs by code % 10.
constexpr int chainColour(int code) { return code > 40 ? code % 10 : code; }

// One of the eight cells around (no wrap across the left and right edges).
bool areNeighbours(int from, int to);
// A step between neighbours that a crossbar wall blocks.
bool crossbarRefuses(const std::array<BoardCell, BoardCellCount>& cells, int from, int to);
// Whether pieces of these chain colours, drawn one after another, make a chain
// of three: fruits of one colour with any colour balls among them, colour
// balls alone, or three coconuts (a coconut chain takes no colour ball).
bool chainOfThree(int first, int second, int third);

// What the highlight of a newly chained piece is chosen by.
struct PieceLook {
  bool bee = false;       // a BeeFruit (opacity 254)
  int colour = 0;         // chain colour
  bool bombMark = false;  // child 200
  int cellCode = 0;       // the board cell's code
  int chainType = 0;
};
struct ChainLight {
  std::string highlight;
  std::string red;  // the red glow of long chains
  bool pest = false;  // a pest loses its wings under the light
};
ChainLight lightOf(const PieceLook& look);

// The link segment between two chained pieces at (x1, y1) and (x2, y2).
struct LinkSegment {
  std::string picture;
  int x = 0;
  int y = 0;
};
std::optional<LinkSegment> linkSegment(int x1, int y1, int x2, int y2, int slot);

// The line specials of the chain (LineComboState): -2 idle, -1 lost, 0 horizontal, 1 vertical, 2 cross.
// A mark joining the chain; turn says whether the mark itself turns by 90 degrees (a cross of two alike).
struct MarkJoined {
  int state;
  bool turn;
};
MarkJoined markJoins(int state, bool vertical);
// A mark leaving the chain.
int markLeaves(int state, bool vertical);

// The queues of line clears, each ended by its first -1.
using LineQueue = std::array<int, 8>;
void queuesAfterAppend(int state, int cell, LineQueue& horizontal, LineQueue& vertical);
void queuesAfterCutBack(int state, int cell, LineQueue& horizontal, LineQueue& vertical);

// The red circle grows with every piece after its own: 1.0, 1.2, 1.4, then 1.6.
float redCircleScaleAfterAppend(int slot, int circleSlot);
// Cut back to a slot: its new scale, or nothing when it goes (cut back below its slot).
std::optional<float> redCircleScaleAfterCutBack(int slot, int circleSlot);

}  // namespace chain_rules
