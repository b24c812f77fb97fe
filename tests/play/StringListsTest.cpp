/*
 * Checks, through tables of texts and results, a splitter that cuts a text at a separator and a
 * reader that turns a comma-separated text into integers.
 */
#include <gtest/gtest.h>

#include "play/BlastPlayingScene.h"

namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> pieces;
};

TEST(StringLists, SplittingKeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
  const SplitCase cases[] = {
      {"1,,2", {"1", "", "2"}}, {"1,2,", {"1", "2"}}, {",1", {"", "1"}}, {"7", {"7"}},
      {"", {}},                 {",", {""}},          {"3,,4,", {"3", "", "4"}},
  };
  for (const SplitCase& c : cases) {
    // The old entry has to go: splitting replaces the contents, whereas the integer reader below
    // keeps its 42.
    std::vector<std::string> pieces = {"left over"};
    BlastPlayingScene::SeperateStringArr(c.text, pieces, ',');
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
}

struct IntCase {
  const char* text;
  std::vector<int> values;
};

TEST(StringLists, ListValuesReadAsAtoiReadsThemAndAppend) {
  // An empty inner entry reads as 0, and values beyond the int range stop at its limits.
  const IntCase cases[] = {
      {"3,,4,", {3, 0, 4}},
      {" -7x, +5,x", {-7, 5, 0}},
      {"1,2,3", {1, 2, 3}},
      {"", {}},
      {"12 34", {12}},
      {"99999999999,-99999999999", {2147483647, -2147483647 - 1}},
  };
  for (const IntCase& c : cases) {
    std::vector<int> list = {42};
    BlastPlayingScene::TransferStringToIntArr(c.text, list);
    std::vector<int> expected = {42};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(list, expected) << c.text;
  }
}

}  // namespace
