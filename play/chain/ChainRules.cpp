/*
 * Answers the questions of chain drawing from plain values: whether a step is allowed, which
 * pictures a piece or link gets, and how the line state, its queues and the red circle's scale
 * change. Nothing is stored here; state goes in as an argument and comes back as a result, except
 * the two queues, which are changed in place. areNeighbours has to hold before crossbarRefuses is
 * asked, and the queue functions branch on the same state that markJoins and markLeaves return.
 */
#include "play/chain/ChainRules.h"

#include <cstdlib>

#include "play/PictureName.h"
#include "play/board/GroundCode.h"

namespace chain_rules {

bool areNeighbours(int from, int to) {
  if (from < 0 || to < 0 || from >= BoardCellCount || to >= BoardCellCount || from == to) return false;
  // Rows and columns are compared apart: cells 7 and 8 differ by 1 but lie in columns 7 and 0, so
  // they are no neighbours.
  return std::abs(to / BoardColumns - from / BoardColumns) <= 1 && std::abs(to % BoardColumns - from % BoardColumns) <= 1;
}

// Goes by the difference alone, so 7 to 8 would pass for a step right. A wall is kept on the cell
// above it or left of it, which is why straight steps up and left read the target. From 10 to 19
// the walls that count are those under 10 and 11, or right of 10 and 18.
bool crossbarRefuses(const std::array<BoardCell, BoardCellCount>& cells, int from, int to) {
  auto right = [&cells](int cell) { return cells[cell].ground == GroundCode::CrossbarRight; };
  auto bottom = [&cells](int cell) { return cells[cell].ground == GroundCode::CrossbarBottom; };
  // Cell numbers grow downwards; a diagonal is refused only by a straight wall across its corner.
  switch (to - from) {
    case 8: return bottom(from);
    case -8: return bottom(to);
    case 1: return right(from);
    case -1: return right(to);
    case 9: return (bottom(from) && bottom(from + 1)) || (right(from) && right(from + 8));
    case 7: return (bottom(from) && bottom(from - 1)) || (right(to) && right(from - 1));
    case -7: return (right(from) && right(from - 8)) || (bottom(to) && bottom(from - 8));
    case -9: return (bottom(to) && bottom(from - 8)) || (right(to) && right(from - 1));
    default: return false;
  }
}

bool chainOfThree(int first, int second, int third) {
  const int colours[] = {first, second, third};
  int fruit = 0;
  int coconuts = 0;
  for (int colour : colours) {
    if (colour == CoconutChain) {
      ++coconuts;
    } else if (colour >= 1 && colour <= 6) {
      if (fruit != 0 && fruit != colour) return false;
      fruit = colour;
    } else if (colour != ColourBall) {
      return false;
    }
  }
  // Colour balls count as neither, so 3, 13, 3 and 13, 13, 13 pass; 14, 14, 13 fails with two
  // coconuts.
  return coconuts == 0 || coconuts == 3;
}

ChainLight lightOf(const PieceLook& look) {
  ChainLight light;
  const int code = look.cellCode;
  if (look.bee) {
    light = {"Bee_Light_Small.png", "Bee_Light_Red.png"};
  } else {
    // A colour ball has the bomb light; its red glow is whatever the rows after it give.
    if (look.bombMark) {
      light = {"HLight_Bomb.png", "Red_HLight_Bomb.png"};
    } else if (code >= 61 && code <= 66) {
      light = {"PaintedEgg_Light_Small.png", "PaintedEgg_Light_Red.png"};
    } else if (code >= 51 && code <= 56) {
      light = {"Pest_Light_Small.png", "Pest_Light_Red.png", true};
    } else if (code >= 41 && code <= 46) {
      light = {"Chameleon_Light_Small.png", "Chameleon_Light_Red.png"};
    } else {
      light = {pictureName("Light%d.png", look.chainType), pictureName("Red_HLight%d.png", look.chainType)};
    }
    if (look.colour == ColourBall) {
      light.highlight = "HLight_Bomb.png";
      light.pest = false;
    }
  }
  // Comes last because a coconut chain replaces both pictures chosen above, those of bees and
  // colour balls included.
  if (look.chainType == CoconutChain) {
    light.highlight = look.bombMark ? "HLight_Bomb.png" : "Coconut_Light_Small.png";
    light.red = look.bombMark ? "HLight_Bomb.png" : "Coconut_Light_Red.png";
  }
  return light;
}

std::optional<LinkSegment> linkSegment(int x1, int y1, int x2, int y2, int slot) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int halfX = dx / 2;
  const int halfY = dy / 2;
  int picture = 0;
  LinkSegment segment;
  if (std::abs(dx) <= 1) {
    picture = 1;
    segment.x = x1;
    segment.y = y1 + halfY;
  } else if (std::abs(dy) <= 1) {
    picture = 2;
    segment.x = x1 + halfX;
    segment.y = y1;
  } else {
    // halfX cannot be 0 here, since dx is at least 2 either way. The division truncates: 60 by -60
    // gives -1 and picture 4, while 60 by 40 gives 0 and no link.
    const int slope = halfY / halfX;
    if (slope == 0) return std::nullopt;
    picture = slope >= 1 ? 3 : 4;
    segment.x = x1 + halfX;
    segment.y = y1 + halfY;
  }
  // From the 11th piece on the links turn red.
  segment.picture = pictureName(slot > 9 ? "QX_Red_Line_%d.png" : "QX_Line_%d.png", picture);
  return segment;
}

MarkJoined markJoins(int state, bool vertical) {
  const int own = vertical ? 1 : 0;
  const int other = vertical ? 0 : 1;
  // Both -2 and -1 mean no line yet. A third mark falls through and leaves the cross at 2.
  if (state < 0) return {own, false};
  if (state == other) return {2, false};
  if (state == own) return {2, true};
  return {state, false};
}

int markLeaves(int state, bool vertical) {
  const int own = vertical ? 1 : 0;
  const int other = vertical ? 0 : 1;
  // A cross falls back to the direction that did not leave; a lone line ends at -1, not at the
  // idle -2.
  if (state == 2) return other;
  if (state == own) return -1;
  return state;
}

namespace {

void cutAt(LineQueue& queue, std::size_t from) {
  for (std::size_t i = from; i < queue.size(); ++i) queue[i] = -1;
}

// An empty head (-1) counts as row 0 and matches no column.
bool rowChanged(int head, int cell) { return head / BoardColumns != cell / BoardColumns; }
bool columnChanged(int head, int cell) { return head % BoardColumns != cell % BoardColumns; }

}  // namespace

void queuesAfterAppend(int state, int cell, LineQueue& horizontal, LineQueue& vertical) {
  // The old heads are read before they are overwritten. In state 0 with head 10, cell 11 stays in
  // row 1 and keeps the rest; cell 18 is in row 2, so the rest and the whole vertical queue go.
  const int rowHead = horizontal[0];
  const int columnHead = vertical[0];
  switch (state) {
    case 0:
      horizontal[0] = cell;
      if (rowChanged(rowHead, cell)) {
        cutAt(horizontal, 1);
        cutAt(vertical, 0);
      }
      break;
    case 1:
      vertical[0] = cell;
      if (columnChanged(columnHead, cell)) {
        cutAt(horizontal, 0);
        cutAt(vertical, 1);
      }
      break;
    case 2:
      horizontal[0] = vertical[0] = cell;
      if (columnChanged(columnHead, cell)) cutAt(vertical, 1);
      if (rowChanged(rowHead, cell)) cutAt(horizontal, 1);
      break;
    default:
      break;
  }
}

void queuesAfterCutBack(int state, int cell, LineQueue& horizontal, LineQueue& vertical) {
  switch (state) {
    case 0:
    case 1:
      queuesAfterAppend(state, cell, horizontal, vertical);
      break;
    case 2:
      horizontal[0] = vertical[0] = cell;
      // Unlike an append, a cut back to a cross keeps nothing behind the heads, even in the same
      // row or column.
      cutAt(horizontal, 1);
      cutAt(vertical, 1);
      break;
    default:
      if (state < 0) {
        cutAt(horizontal, 0);
        cutAt(vertical, 0);
      }
      break;
  }
}

float redCircleScaleAfterAppend(int slot, int circleSlot) {
  const int after = slot - circleSlot;
  if (after <= 1) return 1.0f;
  if (after == 2) return 1.2f;
  if (after == 3) return 1.4f;
  return 1.6f;
}

// Tops out at 1.4 and shrinks to 0.8 on the circle's own slot: with the circle at slot 4, cutting
// back to slot 9 gives 1.4 where appending slot 9 gives 1.6.
std::optional<float> redCircleScaleAfterCutBack(int slot, int circleSlot) {
  const int after = slot - circleSlot;
  if (after < 0) return std::nullopt;
  if (after == 0) return 0.8f;
  if (after == 1) return 1.0f;
  if (after == 2) return 1.2f;
  return 1.4f;
}

}  // namespace chain_rules
