/*
 * Builds the level through the real scene factory instead of the fixture's reader, to show that
 * the player's stored index, coins and failures reach the layer and that the finished level data
 * and move limit come back to the player.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/GlobalData.h"

namespace {

using namespace play_testing;

class LevelSceneBuildTest : public BoardFixture {};

TEST_F(LevelSceneBuildTest, TheSceneReadsTheChosenLevelForThePlayerAndHandsItsDataOver) {
  GlobalData& player = GlobalData::instance();
  player.LoadPlayerData();
  // These values must be in place before scene() is called, because the layer reads them while it
  // is built.
  player.SetLevelOfCurrent(30);
  player.setTotalCoin(150);
  player.setDynamicDifficult(8);
  player.setCurrentLevel(1);
  Record first = minimalRecord();
  Record second = minimalRecord("0,0,0,1,0,1,0,0,2,0,9,0,0,3,0");
  second[0].second = "27";
  second.push_back({"Bomb", "4"});
  writeLevels({first, second});

  engine::Scene* level = BlastPlayingScene::scene();
  ASSERT_NE(level, nullptr);
  auto* layer = dynamic_cast<BlastPlayingScene*>(level->getChildByTag(1));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->level.levelIndex, 1);
  EXPECT_EQ(layer->level.highestLevel, 30);
  EXPECT_EQ(layer->level.movesLeft, 27);  // index 1 and 150 coins take nothing
  EXPECT_EQ(layer->board.boardCells[9].state, 1);
  // 8 failures over the default base of 5 leave 3, which gives level 2.
  EXPECT_EQ(layer->record.difficultyLevel, 2);

  LevelData handed = player.GetCurrentLevelData();
  EXPECT_EQ(handed.startMoves, 27);
  // The record's rate of 4 plus 3 for the difficulty.
  EXPECT_EQ(handed.bombRate, 7);
  EXPECT_EQ(handed.targetCodes[0], 1);
  EXPECT_EQ(handed.energyColor, layer->record.energySpec[0]);
  EXPECT_EQ(player.GetLimitMoves(), 27);
}

}  // namespace
