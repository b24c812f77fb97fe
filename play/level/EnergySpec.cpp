#include "play/level/EnergySpec.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "play/level/LevelRules.h"
#include "play/level/RecordChecks.h"

namespace {

constexpr int kDrawTries = 20;

bool isLevelColour(int colour, const std::array<int, 6>& colours, int count) {
  return std::find(colours.begin(), colours.begin() + count, colour) != colours.begin() + count;
}

int drawColour(const std::array<int, 6>& colours, int count) {
  // With no colour there is nothing to draw from; the first slot (0) stands.
  for (int attempt = 0; count >= 1 && attempt < kDrawTries; ++attempt) {
    int colour = colours[engine::rand() % count];
    if (colour >= 1) return colour;
  }
  return colours[0];
}

}  // namespace

std::vector<int> chooseEnergySpec(const std::optional<std::vector<int>>& fromRecord,
                                  const std::array<int, 6>& levelColours, int levelColourCount,
                                  RecordProblems& problems) {
  int count = std::clamp(levelColourCount, 0, static_cast<int>(levelColours.size()));
  std::vector<int> spec;
  if (fromRecord) {
    spec = *fromRecord;
    if (spec.empty())
      spec.push_back(levelColours[0]);
    else if (!isLevelColour(spec[0], levelColours, count))
      spec[0] = levelColours[0];
    if (spec.size() < 2 || spec[1] < 1) {
      problems.report("NumOfEnergy", "no energy amount of 1 or more; the meter asks for the default");
      spec.resize(2);
      spec[1] = level_rules::kDefaultEnergyAmount;
    }
    return spec;
  }
  int colour = drawColour(levelColours, count);
  spec.push_back(colour);
  // A board without a fruit colour draws no amount; the meter never fills
  // then, and the default keeps the display's division sound.
  spec.push_back(colour >= 1 ? level_rules::kDefaultEnergyAmount + engine::rand() % 4
                             : level_rules::kDefaultEnergyAmount);
  return spec;
}
