#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/media/Sprite.h"

namespace play_testing {

// One group of a level's "LineData".
struct CellSpec {
  int cell = 0;
  int code = 1;
  int ground = 0;
  int extra = 0;
  int attr = 0;
};
std::string lineDataOf(const std::vector<CellSpec>& cells);
// The cells of one column from a row down to another, each holding code.
std::vector<CellSpec> columnCells(int column, int firstRow, int lastRow, int code = 1);

// A small board to refill: build it, empty cells as blasts do, run ticks.
class GravityFixture : public BoardFixture {
 protected:
  // Builds the board (20 moves, colours as its fruits give) and lets the pieces finish growing in.
  BlastPlayingScene* build(const std::vector<CellSpec>& cells);
  // What a blast leaves: no piece, no record, state 0.
  void emptyCell(int cell);
  // A move has been released: the next tick scans the board.
  void release() { layer->gravity.boardSettled = 0; }
  void tick() { layer->Check_Blank_Data(0); }
  // The level's targets as (TargetCode, amount) pairs, as the target set-up leaves them.
  void setTargets(const std::vector<int>& pairs);
  // Every draw from now on comes from the script; the source stays owned by the engine.
  engine::ScriptedRandom& script(std::vector<int> values);
  engine::Sprite* pieceAt(int cell) const { return layer->board.boardCells[cell].sprite; }
  int stateAt(int cell) const { return layer->board.boardCells[cell].state; }
  engine::Vec2 centreOf(int cell) const;
  static bool falling(const engine::Node* piece);
  // The layer's pending timer of that name, or null.
  const engine::TimerInfo* pendingTimer(const std::string& name);

  BlastPlayingScene* layer = nullptr;

 private:
  std::vector<engine::TimerInfo> timers_;
};

}  // namespace play_testing
