/*
 * Checks target rules that need no scene: how far a wanted amount is cut down to what the board
 * holds, where the icons sit in the bar, and which picture and opacity belong to a code. Each test
 * runs a table of its own.
 */
#include <gtest/gtest.h>

#include "play/targets/TargetRules.h"

namespace {

constexpr engine::Size kScreen{480, 800};
// Starting from a float keeps the fraction: 4800 / 7 + 30.
constexpr float kY = 800.0f * 6 / 7 + 30;  // 715.71

TEST(TargetRulesTest, AmountsAreCappedByWhatTheBoardCanSupply) {
  target_rules::BoardSupply board;
  board.blueMonsterCells = 9;
  board.iceCovers = 4;
  // Index 0 stands for one layer, so code -6 reads entry 1 and is capped at 3.
  board.jarLayers = {6, 3, 1};
  board.barrelLayers = {5, 2, 0};
  struct Case {
    int code;
    int amount;
    int levelIndex;
    int capped;
  };
  // For code -1 the level decides whether the cap applies: the rows 48 and 49, and 915 and 916,
  // stand on either side of a limit.
  const Case cases[] = {
      {16, 12, 0, 9},    // blue monsters
      {16, 8, 0, 8},     // fewer wanted than the board has
      {20, 10, 0, 4},    // ice covers
      {-5, 10, 0, 6},    // jars of at least one layer
      {-6, 10, 0, 3},
      {-7, 10, 0, 1},    // only the three-layer jars count
      {-1, 20, 10, 5},   // barrels on the early levels
      {-1, 20, 400, 5},  // and from 316 to 915
      {-1, 20, 100, 20},
      {-1, 20, 48, 5},
      {-1, 20, 49, 20},
      {-1, 20, 316, 5},
      {-1, 20, 915, 5},
      {-1, 20, 916, 20},
      {-2, 20, 0, 2},
      {-3, 20, 0, 20},   // no three-layer barrel on the board: nothing to cap by
      {1, 99, 0, 99},    // fruits are never capped
      {15, 5, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " amount " << c.amount << " level " << c.levelIndex);
    EXPECT_EQ(target_rules::cappedAmount(c.code, c.amount, board, c.levelIndex), c.capped);
  }
  // A supply of 0 means no cap, not a cap of 0, so the 12 wanted remain.
  EXPECT_EQ(target_rules::cappedAmount(16, 12, target_rules::BoardSupply{}, 0), 12);
}

TEST(TargetRulesTest, IconsSitOnOneLineForTwoTargetsAndOnTwoLinesFromThree) {
  struct Case {
    // Counts the entries of the code and amount list, two for each target: 8 values are four
    // icons.
    int values;
    int slot;
    engine::Vec2 at;
  };
  // Neighbours on one line are 70 apart, and the two lines lie 20 above and below kY.
  const Case cases[] = {
      {2, 0, {87, kY}},
      {4, 0, {54, kY}},       {4, 1, {124, kY}},
      {6, 0, {51, kY + 20}},  {6, 1, {121, kY + 20}},  {6, 2, {90, kY - 20}},
      // A fourth icon gets a place of its own on the lower line.
      {8, 0, {18, kY + 20}},  {8, 1, {88, kY + 20}},   {8, 2, {90, kY - 20}}, {8, 3, {160, kY - 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values << " values, slot " << c.slot);
    const engine::Vec2 at = target_rules::iconPosition(c.slot, c.values, kScreen);
    EXPECT_FLOAT_EQ(at.x, c.at.x);
    EXPECT_NEAR(at.y, c.at.y, 1e-3);
  }
  // The casts drop the fraction, so any y from 715 up to just under 716 passes.
  EXPECT_EQ(static_cast<int>(target_rules::scoreGoalPosition(kScreen).x), 90);
  EXPECT_EQ(static_cast<int>(target_rules::scoreGoalPosition(kScreen).y), 715);
}

TEST(TargetRulesTest, IconsByTargetCode) {
  struct Case {
    int code;
    const char* picture;
    int opacity;
  };
  const Case cases[] = {
      {3, "Fruit3.png", 255},          {8, "Fruit8.png", 255},
      {13, "Bee_1.png", 254},          {14, "Bee_1.png", 254},
      {-1, "obstacleDrop1.png", 255},  {-3, "obstacleDrop3.png", 255},
      {-5, "obstale1.png", 255},       {-7, "obstale3.png", 255},
      {-53, "Target_JuiceCup.png", 255}, {18, "ColorObstacle_Target.png", 255},
      {200, "Target_Bomb.png", 255},   {12, "", 255},
      {-8, "", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const target_rules::TargetIcon icon = target_rules::iconOf(c.code);
    EXPECT_EQ(icon.picture, c.picture);
    // Without a picture the opacity has no meaning and is not compared.
    if (!icon.picture.empty()) {
      EXPECT_EQ(icon.opacity, c.opacity);
    }
  }
}

}  // namespace
