#pragma once

#include <vector>

class BlastPlayingScene;

// Where a line clear through a cell reaches: the firing and the preview
// squares read it from here, so what a chain shows is what its release clears.
namespace line_span {

constexpr int Horizontal = 0;
constexpr int Vertical = 1;

// The nearest blocker on each side of the line, the cell itself included:
// low is leftwards or downwards, high rightwards or upwards; -1 where the
// line runs to the edge. Only a board with obstacles has blockers.
struct Blockers {
  int low = -1;
  int high = -1;
};
Blockers blockersOf(const BlastPlayingScene& scene, int cell, int direction);

// The cells a line through cell clears, in the order the sweep reaches them:
// a row from cell rightwards then from the cell left of it leftwards; a
// column from cell upwards then from the cell below it downwards. The
// blockers are included.
std::vector<int> sweepOrder(int cell, int direction, Blockers blockers);

}  // namespace line_span
