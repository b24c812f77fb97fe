/*
 * Feeds short manifest texts to the parser from memory and checks the entries, fields, movements
 * and messages that come back. The tests of valid text first assert that there are no errors, then
 * look at entries by index, so the order in which ranges expand is part of what they check. The
 * last test turns this round and looks for a phrase in the first error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/assetgen/Manifest.h"

namespace {

assetgen::Manifest parse(const std::string& text) {
  std::istringstream in(text);
  return assetgen::parseManifest(in);
}

TEST(ManifestReader, RangesRepeatTheLineAndSubstituteTheirValues) {
  auto m = parse(
      "frame Fruit{1..3}.png 54x54 caption=$1 # a comment\n"
      "file Bow_{101,103}.png ${1-42}x${1-42}\n"
      "file Item{1..2}_{1..2}.png 10x10 caption=$1-$2\n");
  // The message is only built when the assertion fails, so errors[0] is read only when there is
  // one.
  ASSERT_TRUE(m.errors.empty()) << m.errors[0];
  // The last range turns fastest: entries 5 to 8 are Item1_1, Item1_2, Item2_1 and Item2_2.
  ASSERT_EQ(m.entries.size(), 3u + 2u + 4u);
  EXPECT_EQ(m.entries[2].name, "Fruit3.png");
  EXPECT_EQ(m.entries[2].get("caption"), "3");
  EXPECT_EQ(m.entries[4].name, "Bow_103.png");
  // The 1 in ${1-42} stands for the value of the first range, not the number one: 103 - 42 = 61.
  EXPECT_EQ(m.entries[4].width, 61);
  EXPECT_EQ(m.entries[8].name, "Item2_2.png");
  EXPECT_EQ(m.entries[7].get("caption"), "2-1");
}

TEST(ManifestReader, StylesGiveFieldsThatAnEntryCanOverride) {
  auto m = parse(
      "style round shape=circle colour=#ff0000\n"
      "style big style=round scale=1\n"
      "frame A.png 8x8 style=big colour=#00ff00 caption=\"two words\"\n");
  ASSERT_TRUE(m.errors.empty());
  const auto& a = m.entries.at(0);
  // Comes through two levels, since big takes it from round.
  EXPECT_EQ(a.get("shape"), "circle");
  EXPECT_EQ(a.get("colour"), "#00ff00");
  EXPECT_EQ(a.get("scale"), "1");
  EXPECT_EQ(a.get("caption"), "two words");
  // The style is resolved into its fields and leaves no field of its own.
  EXPECT_EQ(a.fields.count("style"), 0u);
  EXPECT_NE(a.canonical().find("colour=#00ff00"), std::string::npos);
}

TEST(ManifestReader, MovementsBelongToTheAnimationAbove) {
  auto m = parse(
      "anim Bee size=40x40\n"
      "  move {0..1} fly${1+1} 0.5 loop\n"
      "  move 2 hit 0.25 once tween=fade\n"
      "anim Cinema/Show size=10x10 armature=Other\n"
      "  move 0 a 1 once\n");
  ASSERT_TRUE(m.errors.empty()) << m.errors[0];
  ASSERT_EQ(m.entries.size(), 2u);
  const auto& bee = m.entries[0];
  ASSERT_EQ(bee.moves.size(), 3u);
  // For the second value of the range, 1, the name fly${1+1} becomes fly2.
  EXPECT_EQ(bee.moves[1].name, "fly2");
  EXPECT_EQ(bee.moves[1].get("loop"), "1");
  EXPECT_DOUBLE_EQ(bee.moves[2].number("duration", 0), 0.25);
  auto files = assetgen::animationFiles(bee);
  EXPECT_EQ(files.armature, "Bee");
  // A name without a folder goes to Export; Cinema/Show below keeps its own folder, and its
  // armature field replaces the name.
  EXPECT_EQ(files.texture, "Export/Bee0.png");
  EXPECT_EQ(files.data, "Export/Bee.ExportJson");
  auto show = assetgen::animationFiles(m.entries[1]);
  EXPECT_EQ(show.sheet, "Cinema/Show0.plist");
  EXPECT_EQ(show.armature, "Other");
}

TEST(ManifestReader, ReportsWhatItCannotRead) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks one rule. The move at index 1 is out of order because it is the first below
  // its animation, where 0 is expected.
  const Case cases[] = {
      {"frame A.png\n", "needs a size"},
      {"sprite A.png 2x2\n", "unknown kind"},
      {"  move 0 a 1 once\n", "indented line"},
      {"anim A size=4x4\n  move 1 a 1 once\n", "out of order"},
      {"anim A size=4x4\n  move 0 a 1 sometimes\n", "move INDEX NAME"},
      {"anim A size=4x4\n", "no movement"},
      {"frame A.png 2x2 style=nothing\n", "unknown style"},
  };
  for (const auto& c : cases) {
    auto m = parse(c.text);
    ASSERT_FALSE(m.errors.empty()) << c.text;
    // Only the first message counts, so later errors that follow from it do not matter.
    EXPECT_NE(m.errors[0].find(c.says), std::string::npos) << m.errors[0];
  }
}

}  // namespace
