#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "play/level/LevelRecord.h"

// The level file is outside input: values that would index past the board or
// the fixed tables, or divide by zero later, are skipped or clamped here.
// Each kind of fault is logged once per record.
class RecordProblems {
 public:
  explicit RecordProblems(int levelIndex) : levelIndex_(levelIndex) {}
  // Logs the first report of a kind; later reports of the same kind are dropped.
  void report(std::string_view kind, std::string_view detail);
  bool reported(std::string_view kind) const { return kinds_.count(std::string(kind)) > 0; }

 private:
  int levelIndex_;
  std::set<std::string> kinds_;
};

namespace record_checks {

constexpr std::size_t kMaxTargetPairs = 4;
constexpr std::size_t kMaxEggPairs = 9;

// "LineData" as cell groups: a cell outside 0..71 and a cell listed a second
// time are skipped, a partial last group is dropped, so at most 72 groups remain.
std::vector<LineDataEntry> lineDataGroups(const std::vector<int>& values, RecordProblems& problems);
// At most four (TargetCode, amount) pairs.
void limitTargets(std::vector<int>& targetList, RecordProblems& problems);
// At most nine (EggItemCode, weight) pairs.
void limitEggItems(std::vector<int>& eggItems, RecordProblems& problems);
// Three star scores; a missing score is 0 and a third score below 1 becomes
// the highest of the others (at least 1), since the score bar divides by it.
void checkStarThresholds(std::vector<int>& scores, RecordProblems& problems);

}  // namespace record_checks
