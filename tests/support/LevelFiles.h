#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One level record: keys and their texts, in file order.
using LevelRecord = std::vector<std::pair<std::string, std::string>>;

// Writes a level file holding these records, in order.
void writeLevelFile(const std::filesystem::path& file, const std::vector<LevelRecord>& records);

// "%d,%d,..." of a list of ints.
std::string joined(const std::vector<int>& values);

// Links every file of the generated asset pack into folder, except the level
// file, which the test writes there itself.
void linkGeneratedPackWithoutLevels(const std::filesystem::path& folder);

}  // namespace testing_support
