#pragma once

#include <string>

namespace engine {
class HeadlessBackend;
}

namespace host {

// How one authored level went under the level player.
struct LevelPlay {
  enum class End { Won, Lost, Stuck };
  End end = End::Stuck;
  int stars = 0;
  int score = 0;
  int movesSpent = 0;     // chains the level took
  int offers = 0;         // continue offers given up
  double seconds = 0;     // game time from the level map's tap to the result popup
  std::string reason;     // why it is stuck
};

struct LevelPlayLimits {
  double gameSeconds = 900;  // no end by then: the level hangs
  double idleSeconds = 30;   // nothing to do for so long: the level is stuck
};

// Plays a level of the level file (0-based index) on the running game from
// the level map's tap to its result popup, as a player who has just reached
// it: it draws the chain findChain picks whenever the board waits for the
// finger, and gives up when the continue offer opens. The level is stuck when
// it does not end in time, or when for idleSeconds the board waits for the
// finger with no chain to draw, will not settle, or has its input off with no
// popup open.
LevelPlay playLevel(engine::HeadlessBackend& backend, int levelIndex, const LevelPlayLimits& limits = {});

// "won", "lost" or "stuck".
const char* endName(LevelPlay::End end);
// The outcome as one JSON line, as the driver prints its dumps.
std::string levelPlayLine(double time, int levelIndex, const LevelPlay& play);

}  // namespace host
