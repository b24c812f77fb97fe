/*
 * Keeps record lists within the sizes the fixed tables can hold and reports what it drops or
 * replaces. The functions change their list in place, except lineDataGroups, which builds a new
 * one; all go on after a fault, and RecordProblems filters repeated reports.
 */
#include "play/level/RecordChecks.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "play/board/BoardModel.h"

void RecordProblems::report(std::string_view kind, std::string_view detail) {
  // insert tells whether the kind is new, so a hundred bad cells log one line, with the detail of
  // the first.
  if (!kinds_.insert(std::string(kind)).second) return;
  engine::logf(engine::LogLevel::Warning, "level", "level %d: %.*s: %.*s", levelIndex_, static_cast<int>(kind.size()),
               kind.data(), static_cast<int>(detail.size()), detail.data());
}

namespace record_checks {

std::vector<LineDataEntry> lineDataGroups(const std::vector<int>& values, RecordProblems& problems) {
  constexpr std::size_t kGroup = 5;
  if (values.size() % kGroup != 0) problems.report("LineData", "a partial last group is ignored");
  std::vector<LineDataEntry> groups;
  std::array<bool, BoardCellCount> listed{};
  for (std::size_t at = 0; at + kGroup <= values.size(); at += kGroup) {
    LineDataEntry entry{values[at], values[at + 1], values[at + 2], values[at + 3], values[at + 4]};
    // The range test must come before listed is indexed with the cell.
    if (entry.cell < 0 || entry.cell >= BoardCellCount) {
      problems.report("LineData cell", "a cell outside 0..71 is skipped");
      continue;
    }
    // The first listing of a cell wins; later ones are dropped even if their other values differ.
    if (listed[entry.cell]) {
      problems.report("LineData duplicate", "a cell listed again is skipped");
      continue;
    }
    listed[entry.cell] = true;
    groups.push_back(entry);
  }
  if (values.size() / kGroup > BoardCellCount) problems.report("LineData size", "more than 72 cell groups");
  return groups;
}

void limitTargets(std::vector<int>& targetList, RecordProblems& problems) {
  if (targetList.size() <= 2 * kMaxTargetPairs) return;
  problems.report("NumOfTarget", "more than four targets; the first four are kept");
  targetList.resize(2 * kMaxTargetPairs);
}

void limitEggItems(std::vector<int>& eggItems, RecordProblems& problems) {
  if (eggItems.size() <= 2 * kMaxEggPairs) return;
  problems.report("Generate", "more than nine pairs; the first nine are kept");
  eggItems.resize(2 * kMaxEggPairs);
}

void checkStarThresholds(std::vector<int>& scores, RecordProblems& problems) {
  if (scores.size() < 3) {
    // Padding makes the reads of scores[0] to scores[2] valid. Scores 500 and 900 become 500, 900,
    // 0 and then 500, 900, 900; an empty list ends as 0, 0, 1.
    problems.report("Scores", "fewer than three star scores");
    scores.resize(3, 0);
  }
  if (scores[2] >= 1) return;
  problems.report("Scores third", "the third star score is below 1");
  scores[2] = std::max({scores[0], scores[1], 1});
}

}  // namespace record_checks
