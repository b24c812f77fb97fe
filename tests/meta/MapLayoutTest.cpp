// The level map's rules that need no screen: reading the layout list, where
// each level stands, how many levels and which tiles the map shows, and how
// far a lift flings the view.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "meta/LevelChooseLayer.h"
#include "support/AppFixture.h"

namespace {

TEST(MapLayoutListTest, PiecesAreReadAsAtoiReadsThem) {
  struct Row {
    std::string text;
    std::vector<int> numbers;
  };
  const std::vector<Row> rows = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {"1,,3,4", {1, 0, 3, 4}},   // an empty piece between commas is 0
      {"1,2,", {1, 2}},           // a trailing empty piece is dropped
      {"1,2, ", {1, 2, 0}},       // ...but a blank after the last comma is a piece
      {" 7, -8,+9", {7, -8, 9}},  // leading blanks and a sign
      {"12abc,5,x", {12, 5, 0}},  // reading stops at the first non-digit
      {"", {}},
      {",", {0}},
      {"99999999999,-99999999999", {INT_MAX, INT_MIN}},  // held at an int's ends
  };
  for (const Row& row : rows) {
    std::vector<int> numbers = {42};  // appended to, not replaced
    LevelChooseLayer::TransferStringToIntArr(row.text, numbers);
    std::vector<int> expected = {42};
    expected.insert(expected.end(), row.numbers.begin(), row.numbers.end());
    EXPECT_EQ(numbers, expected) << '"' << row.text << '"';
  }
  std::vector<std::string> pieces = {"stale"};
  LevelChooseLayer::SeperateStringArr("a;;b;", pieces, ';');
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
}

TEST(MapLayoutListTest, ValuesPairUpAndEachRoundThroughThePairsRisesABlock) {
  const std::vector<engine::Vec2> pairs = LevelChooseLayer::PairsOf({10, 20, 30, 40, 50});
  ASSERT_EQ(pairs.size(), 2u) << "an odd last value is ignored";
  struct Row {
    int index;
    engine::Vec2 at;
  };
  for (Row row : {Row{0, {10, 20}}, Row{1, {30, 40}}, Row{2, {10, 4820}}, Row{5, {30, 9640}}})
    EXPECT_EQ(LevelChooseLayer::LevelPosition(pairs, row.index), row.at) << row.index;
  // The layout file is outside input: no pairs place nothing and divide by nothing.
  EXPECT_EQ(LevelChooseLayer::LevelPosition({}, 7), engine::Vec2());
}

TEST(MapCountsTest, LevelsShownAndTilesByTheHighestUnlockedLevel) {
  struct Row {
    int highest;
    int shown;
  };
  for (Row row : {Row{1, 2145}, Row{2045, 2145}, Row{2046, 2146}, Row{5000, 5100}, Row{9899, 9999}, Row{9900, 9999},
                  Row{10999, 9999}})
    EXPECT_EQ(LevelChooseLayer::LevelsShownFor(row.highest), row.shown) << row.highest;

  // Six tiles repeat 1..6, 1..6; a block number that is a multiple uses the last tile.
  std::vector<int> tiles;
  for (int block = 1; block <= 14; ++block) tiles.push_back(LevelChooseLayer::TileNumberFor(block, 6));
  EXPECT_EQ(tiles, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(LevelChooseLayer::TileNumberFor(5, 0), 1) << "no tile found: no division by zero";
}

TEST(MapFlingTest, TheLiftSpeedGivesTheDistanceAndTheTime) {
  struct Row {
    float v;
    float distance;
    float seconds;
  };
  const std::vector<Row> rows = {
      {950, 1200, 0.3f},          {-950, -1200, 0.3f}, {-10, -30, 0.1f}, {10, 30, 0.1f},
      {300, 300, 0.3f},  // 300 / 900 is a third of a second, held at 0.3
      {-120, -120, 120.0f / 900}, {20, 20, 0.1f},      {900, 900, 0.3f}, {0, 0, 0.1f},
  };
  for (const Row& row : rows) {
    LevelChooseLayer::Fling fling = LevelChooseLayer::FlingFor(row.v, 400);
    EXPECT_FLOAT_EQ(fling.distance, row.distance) << row.v;
    EXPECT_FLOAT_EQ(fling.seconds, row.seconds) << row.v;
  }
}

class GameLayoutTest : public testing_support::AppFixture {};

TEST_F(GameLayoutTest, TheGamesLayoutHoldsSeventyTwoRisingPositionsThatLeadOnToTheNextBlock) {
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  const std::vector<engine::Vec2> pairs = LevelChooseLayer::ReadLayout();
  ASSERT_EQ(pairs.size(), 72u);
  for (int i = 0; i < 145; ++i) {
    engine::Vec2 at = LevelChooseLayer::LevelPosition(pairs, i);
    engine::Vec2 next = LevelChooseLayer::LevelPosition(pairs, i + 1);
    EXPECT_GT(next.y, at.y) << "level index " << i;
    EXPECT_GE(at.x, 40) << i;
    EXPECT_LE(at.x, 440) << i;
  }
  EXPECT_EQ(LevelChooseLayer::LevelPosition(pairs, 72), pairs[0] + engine::Vec2(0, 4800));
  EXPECT_EQ(LevelChooseLayer::LevelPosition(pairs, 145), pairs[1] + engine::Vec2(0, 9600));
}

}  // namespace
