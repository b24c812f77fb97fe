/*
 * Computes a level's entry index, move count and difficulty from plain numbers, keeping no state
 * between calls. The reader picks the entry first, then adjusts the moves, adds the target bonus
 * once the target counts exist, and applies the difficulty last.
 */
#include "play/level/LevelRules.h"

namespace level_rules {

namespace {
constexpr int kReplayFrom = 50;
constexpr int kWraps = 5;
}  // namespace

EntryChoice chooseEntry(int levelIndex, int entryCount) {
  if (entryCount <= 0) return {};
  const int asked = levelIndex < 0 ? 0 : levelIndex;
  long long index = asked;  // a small file makes the wraps grow the index
  // Each wrap takes off entryCount - 50: with 200 entries, index 230 becomes 80. Index 1000 is
  // still 250 after five wraps, so the modulo below gives 100.
  for (int wrap = 0; wrap < kWraps && index >= entryCount; ++wrap) index = index - entryCount + kReplayFrom;
  if (index < entryCount) return {static_cast<int>(index), false};
  if (entryCount > kReplayFrom) return {static_cast<int>(kReplayFrom + (index - kReplayFrom) % (entryCount - kReplayFrom)), true};
  // A file that ends before the replayed levels begin starts over from its first level.
  return {asked % entryCount, true};
}

int adjustMoves(int moves, int levelIndex, int totalCoin) {
  if (levelIndex >= 20 && levelIndex <= 199) moves -= 1;
  if (levelIndex >= 201 && levelIndex <= 599) moves -= 2;
  if (totalCoin >= 121) {
    // A multiple of both 3 and 4, such as 12, loses only the 3.
    if (levelIndex % 3 == 0)
      moves -= 3;
    else if (levelIndex % 4 == 0)
      moves -= 2;
  } else if (totalCoin >= 31) {
    if (levelIndex % 4 == 0) moves -= 2;
  }
  return moves;
}

int addTargetMovesBonus(int moves, const std::vector<int>& targetList, const std::array<int, 4>& targetLeft) {
  if (targetList.size() < 2) return moves;
  std::size_t slots = targetList.size() / 2;
  if (slots > targetLeft.size()) slots = targetLeft.size();
  for (std::size_t k = 0; k < slots; ++k) {
    int code = targetList[2 * k];
    // Returning at the first match keeps the bonus to a single +10 however many targets qualify.
    if (code >= 1 && code <= 5 && targetLeft[k] >= 61) return moves <= 24 ? moves + 10 : moves;
  }
  return moves;
}

Difficulty applyDifficulty(int dynamicDifficult, int difficultyBase, int bombRate) {
  int d = dynamicDifficult - difficultyBase;
  Difficulty result{0, bombRate};
  if (d < 0) return result;
  // Differences 0 and 1 give level 1, 8 and above give 5. A negative bomb rate, as from an absent
  // "Bomb", is not raised.
  result.level = d >= 10 ? 5 : d / 2 + 1;
  if (bombRate >= 0) result.bombRate = bombRate + 3;
  return result;
}

}  // namespace level_rules
