#pragma once

#include <array>
#include <optional>
#include <vector>

class RecordProblems;

// The level's energy colour and amount: "NumOfEnergy" when the record has it,
// its colour corrected to one of the level's colours; else a colour drawn from
// the level's colours and an amount of 14..17. Always two values, the amount
// at least 1 (the display divides by it).
std::vector<int> chooseEnergySpec(const std::optional<std::vector<int>>& fromRecord,
                                  const std::array<int, 6>& levelColours, int levelColourCount,
                                  RecordProblems& problems);
