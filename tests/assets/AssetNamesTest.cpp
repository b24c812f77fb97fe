// The manifest speaks the game's file names: each of its names is one the
// game quotes (assets/asset-names.txt, "%d" standing for a number) or a file
// that follows from an entry, and each quoted name is made, copied or left
// out on purpose.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "PackFiles.h"
#include "support/Paths.h"
#include "tools/assetgen/Manifest.h"

namespace {

std::vector<std::string> quotedNames() {
  std::vector<std::string> names;
  std::ifstream in(testing_support::sourcePath("assets/asset-names.txt"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

// A quoted name as a pattern: "Fruit%d.png" matches "Fruit7.png"; a name
// without %d only itself.
std::regex pattern(const std::string& quoted) {
  std::string text;
  for (size_t i = 0; i < quoted.size(); ++i) {
    if (quoted.compare(i, 2, "%d") == 0) {
      text += "-?[0-9]+";
      ++i;
    } else if (std::string("\\^$.|?*+()[]{}").find(quoted[i]) != std::string::npos) {
      text += std::string("\\") + quoted[i];
    } else {
      text += quoted[i];
    }
  }
  return std::regex(text);
}

bool matches(const std::string& quoted, const std::string& name) { return std::regex_match(name, pattern(quoted)); }

std::vector<std::pair<std::string, std::regex>> quotedPatterns() {
  std::vector<std::pair<std::string, std::regex>> patterns;
  for (const auto& q : quotedNames()) patterns.emplace_back(q, pattern(q));
  return patterns;
}

// What the manifest's entries name directly (pictures, fonts, particles,
// sounds, copied files), and the files that follow from them: the sheet of
// the frames and the files of the animations.
struct Names {
  std::set<std::string> direct, derived = {"GumbloomPNG.plist", "GumbloomPNG.png"}, omitted;
};

Names manifestNames() {
  Names names;
  for (const auto& entry : pack::manifest().entries) {
    if (entry.kind == "omit") {
      names.omitted.insert(entry.name);
    } else if (entry.kind == "anim") {
      auto files = assetgen::animationFiles(entry);
      names.derived.insert({files.texture, files.sheet, files.data});
    } else {
      names.direct.insert(entry.name);
    }
  }
  return names;
}

TEST(AssetNames, EveryEntryNamesAFileTheGameQuotes) {
  auto quoted = quotedPatterns();
  ASSERT_GT(quoted.size(), 600u);
  for (const auto& name : manifestNames().direct) {
    bool known = false;
    for (const auto& [q, re] : quoted) known = known || std::regex_match(name, re);
    EXPECT_TRUE(known) << name << " is not a name the game quotes";
  }
}

TEST(AssetNames, EveryQuotedNameIsMadeCopiedOrLeftOutOnPurpose) {
  auto names = manifestNames();
  for (const auto& [q, re] : quotedPatterns()) {
    bool covered = names.omitted.count(q) > 0;
    for (const auto& set : {names.direct, names.derived})
      for (const auto& name : set) covered = covered || std::regex_match(name, re);
    EXPECT_TRUE(covered) << q << " is neither made nor left out on purpose";
  }
}

TEST(AssetNames, OmittedNamesAreReallyAbsent) {
  for (const auto& name : manifestNames().omitted)
    EXPECT_FALSE(std::filesystem::exists(testing_support::assetPath(name))) << name;
}

TEST(AssetNames, NamesMatchTheirPatterns) {
  EXPECT_TRUE(matches("Fruit%d.png", "Fruit9.png"));
  EXPECT_TRUE(matches("Game_ScoreAdd-%d.png", "Game_ScoreAdd-60.png"));
  EXPECT_TRUE(matches("RelifeVideo/Continue_Ads_Get_%dmove.png", "RelifeVideo/Continue_Ads_Get_2move.png"));
  EXPECT_FALSE(matches("Fruit%d.png", "Fruit.png"));
  EXPECT_FALSE(matches("Fruit%d.png", "Fruitx.png"));
  EXPECT_FALSE(matches("Bee_1.png", "Bee_2.png"));
  EXPECT_TRUE(matches("Tutorial_Black_%d_%d.png", "Tutorial_Black_10_1.png"));
  EXPECT_FALSE(matches("Tutorial_Black_%d_%d.png", "Tutorial_Black_10.png"));
}

}  // namespace
