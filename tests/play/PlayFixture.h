#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "play/BlastPlayingScene.h"
#include "support/AppFixture.h"

namespace play_testing {

// A level played with the generated asset pack and a level file of the
// test's own: the pack is linked into a fresh folder beside the written level
// file, the boot screen's animations are registered and sound is on. Without
// a generated pack the test is skipped.
class PlayFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A board from rows of cells, top row first, each cell "code[/attr[/ground[/extra]]]"
  // or "." for no cell, separated by spaces.
  static std::string board(const std::vector<std::string>& rows);
  static Record level(const std::string& lineData, const std::string& targets = "1,10", int moves = 20);
  // Opens the record as level levelIndex and runs until play has started; the level layer.
  BlastPlayingScene* play(const Record& record, int highestLevel = 1, int levelIndex = 0);

  engine::Vec2 centre(int cell) const;
  // The finger goes down on the first cell, passes through the others four
  // frames a stretch, and (unless told) lifts on the last.
  void dragCells(const std::vector<int>& cells, bool lift = true);
  // The finger, still down, moves on through the centres of these cells.
  void moveThrough(const std::vector<int>& cells);
  // The finger, still down, jumps onto a cell without passing the ones between.
  void jumpTo(int cell);
  void lift();
  engine::Node* piece(int cell) const;
  // The used slots of the chain, in order.
  std::vector<int> chain() const;
  std::vector<std::string> tonesPlayed();
  // Seconds until the level's one-shot timer of that name fires; -1 when none is pending.
  double dueIn(const std::string& timer) const;
  int effectCount(const std::string& file);

  BlastPlayingScene* layer = nullptr;

 private:
  testing_support::TempDir pack_;
  engine::Vec2 finger_;
};

}  // namespace play_testing
