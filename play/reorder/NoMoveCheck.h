#pragma once

class BlastPlayingScene;

// Looks for a chain of three the finger could still draw on a settled board.
namespace no_move_check {

struct Look {
  // A start piece is still moving or a rocket is on its way to it: look again later.
  bool busy = false;
  bool moveFound = false;
  // Start pieces counted before the look ended: fruits, colour balls,
  // chameleons, pests and painted eggs not under a louver.
  int candidates = 0;
};

Look look(const BlastPlayingScene& scene);

}  // namespace no_move_check
