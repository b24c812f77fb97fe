#include <gtest/gtest.h>

#include "play/level/LevelRules.h"

namespace {

using namespace level_rules;

TEST(LevelRules, MovesAreReducedByLevelIndexAndByCoins) {
  struct Case {
    int index, coins, expected;
  } cases[] = {
      // by index alone (30 coins or fewer take nothing)
      {19, 30, 30},  {20, 30, 29},  {199, 30, 29}, {200, 0, 30},  {201, 0, 28},
      {599, 0, 28},  {600, 0, 30},  {1000, 0, 30},
      // by coins: 121 and more take 3 on multiples of 3, else 2 on multiples of 4
      {0, 150, 27},  {0, 121, 27},  {0, 100, 28},  {0, 31, 28},   {0, 30, 30},
      {8, 150, 28},  {9, 150, 27},  {10, 150, 30}, {8, 120, 28},  {9, 120, 30},
      // both
      {24, 150, 26}, {24, 100, 27}, {201, 150, 25}, {202, 150, 28},
  };
  for (const Case& c : cases)
    EXPECT_EQ(adjustMoves(30, c.index, c.coins), c.expected) << "index " << c.index << " coins " << c.coins;
}

TEST(LevelRules, AFruitTargetOfSixtyOneOrMoreAddsTenMovesOnceToShortLevels) {
  struct Case {
    std::vector<int> targets;
    std::array<int, 4> left;
    int moves, expected;
  } cases[] = {
      {{1, 61}, {61}, 24, 34},
      {{1, 61}, {61}, 25, 25},
      {{1, 60}, {60}, 24, 24},
      {{2, 70, 3, 80}, {70, 80}, 20, 30},        // two qualifying targets: once
      {{6, 70}, {70}, 20, 20},                    // colour 6 is no fruit target here
      {{20, 90, 5, 61}, {90, 61}, 10, 20},        // the scan passes a non-fruit slot
      {{1, 90}, {40}, 10, 10},                    // the amount after the caps counts
      {{1500}, {1500}, 10, 10},                   // a score level
      {{}, {}, 10, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(addTargetMovesBonus(c.moves, c.targets, c.left), c.expected);
}

TEST(LevelRules, DynamicDifficultyGivesALevelAndRaisesTheBombRate) {
  struct Case {
    int failures, base, bombRate, level, raisedBombRate;
  } cases[] = {
      {7, 5, 0, 2, 3},    {4, 5, 0, 0, 0},    {15, 5, 10, 5, 13}, {5, 5, 8, 1, 11},  {6, 5, 8, 1, 11},
      {13, 5, 8, 5, 11},  {14, 5, 8, 5, 11},  {7, 5, -1, 2, -1},  {0, 0, 4, 1, 7},   {3, 5, -1, 0, -1},
  };
  for (const Case& c : cases) {
    Difficulty difficulty = applyDifficulty(c.failures, c.base, c.bombRate);
    EXPECT_EQ(difficulty.level, c.level) << c.failures << " - " << c.base;
    EXPECT_EQ(difficulty.bombRate, c.raisedBombRate) << c.failures << " - " << c.base;
  }
}

TEST(LevelRules, IndexesPastTheEndReplayFromFiftyAndAlwaysLandInsideTheFile) {
  struct Case {
    int index, count, entry;
    bool beyondWraps;
  } cases[] = {
      {0, 1000, 0, false},    {999, 1000, 999, false}, {1000, 1000, 50, false}, {1960, 1000, 60, false},
      {119, 120, 119, false}, {120, 120, 50, false},   {189, 120, 119, false},  {190, 120, 50, false},
      // five wraps reach 6N - 250 at most: the last index they place, then one past it
      {469, 120, 119, false}, {470, 120, 50, true},    {471, 120, 51, true},    {10000, 120, 60, true},
      // 50 levels or fewer: the wraps never help
      {49, 50, 49, false},    {50, 50, 0, true},       {7, 5, 2, true},         {3, 1, 0, true},
      {-4, 10, 0, false},     {5, 0, -1, false},
  };
  for (const Case& c : cases) {
    EntryChoice choice = chooseEntry(c.index, c.count);
    EXPECT_EQ(choice.index, c.entry) << c.index << " of " << c.count;
    EXPECT_EQ(choice.beyondWraps, c.beyondWraps) << c.index << " of " << c.count;
  }
}

}  // namespace
