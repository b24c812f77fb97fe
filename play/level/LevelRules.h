#pragma once

#include <array>
#include <vector>

// The rules that turn a level record into the level's start values. Pure
// functions, so each rule can be read (and tested) on its own.
namespace level_rules {

struct EntryChoice {
  int index = -1;             // -1 for an empty file
  bool beyondWraps = false;   // the five wraps left the index outside the file
};
// The level entry for a level index in a file of entryCount levels: indexes
// past the end replay the levels from 50 on, wrapping at most five times. An
// index still outside the file after that wraps on until it lies inside, or,
// in a file of 50 levels or fewer, the level index is taken modulo the count.
EntryChoice chooseEntry(int levelIndex, int entryCount);

// "Moves" after the reductions by level index and by the player's coins.
int adjustMoves(int moves, int levelIndex, int totalCoin);

// +10 moves once when a fruit target (colour 1..5) asks for 61 or more and
// the level gives 24 moves or fewer.
int addTargetMovesBonus(int moves, const std::vector<int>& targetList, const std::array<int, 4>& targetLeft);

struct Difficulty {
  int level = 0;     // 0..5
  int bombRate = 0;  // after the raise
};
// The dynamic difficulty from the player's failures at the newest level.
Difficulty applyDifficulty(int dynamicDifficult, int difficultyBase, int bombRate);

// The smallest amount a drawn energy meter asks for; also the amount of a
// record that names an energy colour but no usable amount.
constexpr int kDefaultEnergyAmount = 14;

}  // namespace level_rules
