// The rules inside GlobalData's setters: coins, stars and unlocks, best
// scores, the rating prompt, ad-free periods, the balloon-board deal and the
// hand-over values that do more than keep a number.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "support/AppFixture.h"

namespace {

using testing_support::AppFixture;

// Feeds GlobalData's setters values at and beyond their limits, then checks both the getter and
// the stored key, since a rule has to hold in memory and after a restart. Stored values reach the
// object through LoadPlayerData(), so a test that plants them writes the store before it loads.
// The current level is an index counted from 0, while the highest unlocked level counts from 1, so
// index 4 is level 5. The clock, the random source and the Java side are replaced where a rule
// depends on them.
GlobalData& data() { return GlobalData::instance(); }

class PlayerDataRulesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    data().LoadPlayerData();
  }
  // The order matters: the store is emptied first, then the object is dropped, then a new one
  // loads. Loading before the clearing would bring the old values back.
  void freshInstall() {
    store().clearAll();
    GlobalData::resetInstance();
    data().LoadPlayerData();
  }
};

TEST_F(PlayerDataRulesTest, CoinsChangeByASignedAmountAndNeverFallBelowZero) {
  struct Row {
    int balance;
    int delta;
    int expected;
  };
  // In the last row INT_MAX + INT_MIN is -1, which becomes 0, so the two extremes together still
  // meet the lower limit. In {30, -50} the sum -20 becomes 0 and the purchase is not refused.
  const std::vector<Row> rows = {
      {30, -50, 0}, {30, -30, 0}, {30, -10, 20}, {0, 120, 120}, {500, -120, 380}, {0, -1, 0},
      {INT_MAX - 5, 100, INT_MAX},  // a balance at the limit stays there, never wraps to nothing
      {INT_MAX, INT_MIN, 0},
  };
  for (const Row& row : rows) {
    freshInstall();
    store().setInteger("m_iQianBi", row.balance);
    // The current object has already loaded its balance, so it is dropped to make the next load
    // read the planted one.
    GlobalData::resetInstance();
    data().LoadPlayerData();
    // Despite its name this takes a change, not the new total.
    data().setTotalCoin(row.delta);
    EXPECT_EQ(data().getTotalCoin(), row.expected) << row.balance << " + " << row.delta;
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(store().getInteger("m_iQianBi", -1), row.expected);
  }
}

// Counts are kept within 0..9999, so every reward added to a count stays far from the integer limit.
TEST_F(PlayerDataRulesTest, BoosterCountsKeepAtMost9999FromEverySource) {
  // The limit must apply on loading too: a stored count beyond it is read as 9999.
  store().setInteger("TOOLNUM_1", INT_MAX);
  store().flush();
  data().LoadPlayerData();
  EXPECT_EQ(data().getToolNum(1), 9999);
  // 9999 + 500 = 10499 is cut back to 9999, in memory and in the store.
  data().setToolNum(2, data().getToolNum(1) + 500);
  EXPECT_EQ(data().getToolNum(2), 9999);
  EXPECT_EQ(store().getInteger("TOOLNUM_2", -1), 9999);
  // One below the limit passes unchanged, so the rule caps and does not round.
  data().setToolNum(3, 9998);
  EXPECT_EQ(data().getToolNum(3), 9998);
}

// A win has two separate effects. The highest level moves only if index + 1 equals it, and the
// star total grows only by the improvement over the stored best. In the first row 4 + 1 = 5 opens
// level 6, and stars rising from 0 to 2 lift the total from 7 to 9. In the fifth, 3 stars over a
// stored 1 add 2, so 9 becomes 11.
TEST_F(PlayerDataRulesTest, WinningStoresBetterStarsAndUnlocksOnlyAfterTheNewestLevel) {
  struct Row {
    std::string what;
    int highest;       // highest unlocked before
    int index;         // level index won
    int storedStars;   // its best stars before
    int totalBefore;
    int stars;         // stars of this win
    int highestAfter;
    int starsAfter;
    int totalAfter;
  };
  const std::vector<Row> rows = {
      {"newest level 4 of 5 unlocks 6", 5, 4, 0, 7, 2, 6, 2, 9},
      {"an older level unlocks nothing", 5, 1, 1, 7, 3, 5, 3, 9},
      {"fewer stars than stored change no star key", 6, 4, 3, 9, 1, 6, 3, 9},
      {"equal stars change nothing", 6, 4, 2, 9, 2, 6, 2, 9},
      {"more stars add the difference only", 6, 4, 1, 9, 3, 6, 3, 11},
      {"index 9997 unlocks 9999", 9998, 9997, 0, 0, 1, 9999, 1, 1},
      {"index 9998 (the newest) stays at 9999, not 10000", 9999, 9998, 0, 0, 1, 9999, 1, 1},
      {"a level taken from the account server is never lowered", 10999, 10998, 0, 0, 1, 10999, 1, 1},
  };
  for (const Row& row : rows) {
    freshInstall();
    store().setInteger("Mode1_Level", row.highest);
    store().setInteger("Mode1_Stars", row.totalBefore);
    // The key holds the index as it is, not the level number.
    store().setInteger("Mode1_Level" + std::to_string(row.index) + "_Star", row.storedStars);
    store().flush();
    GlobalData::resetInstance();
    data().LoadPlayerData();
    // SetLevelStar() takes no level, so the index must be set before it is called.
    data().setCurrentLevel(row.index);

    data().SetLevelStar(row.stars);
    // This getter gives the stars of the latest win, even when fewer than the best; the stored
    // stars below keep the best.
    EXPECT_EQ(data().GetStarOfLevel(), row.stars) << row.what;
    EXPECT_EQ(data().GetLevelOfCurrent(), row.highestAfter) << row.what;
    EXPECT_EQ(store().getInteger("Mode1_Level", -1), row.highestAfter) << row.what;
    EXPECT_EQ(GlobalData::StoredStarsOfLevel(row.index), row.starsAfter) << row.what;
    EXPECT_EQ(data().GetCurrentGroupStars(), row.totalAfter) << row.what;
    EXPECT_EQ(store().getInteger("Mode1_Stars", -1), row.totalAfter) << row.what;
  }
}

// The index and the unlock have separate limits: from 9998 the index still moves on to 9999, while
// the highest level stays at 9999. For an older level the index moves alone, as with index 4 and
// highest 9.
TEST_F(PlayerDataRulesTest, NextLevelMovesTheIndexOnAndUnlocksNoFurtherThan9999) {
  struct Row {
    int highest;
    int index;
    int indexAfter;
    int highestAfter;
  };
  const std::vector<Row> rows = {
      {5, 4, 5, 6},           // the newest: unlocks the next one
      {9, 4, 5, 9},           // an older level: nothing to unlock
      {9998, 9997, 9998, 9999},
      {9999, 9998, 9999, 9999},  // would be 10000
      {9999, 9999, 9999, 9999},  // above 9998: nothing happens
      {5, -1, -1, 5},            // a negative index compares as a huge unsigned one
  };
  for (const Row& row : rows) {
    freshInstall();
    data().SetLevelOfCurrent(row.highest);
    data().setCurrentLevel(row.index);
    data().SetLevelCurrentNum(1);
    EXPECT_EQ(data().GetCurrentLevel(), row.indexAfter) << row.index;
    EXPECT_EQ(data().GetLevelOfCurrent(), row.highestAfter) << row.index;
    EXPECT_EQ(store().getInteger("Mode1_Level", -1), row.highestAfter) << row.index;
  }
}

TEST_F(PlayerDataRulesTest, TheRecordRaisesTheBestLevelEverButNeverLowersIt) {
  data().SetLevelOfCurrent(8);
  data().setTheRecord();
  EXPECT_EQ(store().getInteger("m_TopLevel1", -1), 8);
  // Progress itself may go down: Mode1_Level follows to 3, while m_TopLevel1 keeps 8.
  data().SetLevelOfCurrent(3);
  data().setTheRecord();
  EXPECT_EQ(store().getInteger("m_TopLevel1", -1), 8);
  EXPECT_EQ(store().getInteger("Mode1_Level", -1), 3);
}

TEST_F(PlayerDataRulesTest, OnlyAHigherScoreBecomesTheBestScore) {
  data().setCurrentLevel(3);
  struct Row {
    int score;
    int bestAfter;
  };
  // The rows build on each other and must stay in this order: 800 is rejected because 1200 came
  // before it, and 1201 shows that one point more is enough.
  const std::vector<Row> rows = {{1200, 1200}, {800, 1200}, {1200, 1200}, {1201, 1201}, {-5, 1201}};
  for (const Row& row : rows) {
    data().SetLevelScore(row.score);
    // The latest score is kept as given, even when it is lower than the best or negative.
    EXPECT_EQ(data().GetLevelScore(), row.score);
    EXPECT_EQ(data().GetLevelRecordScore(), row.bestAfter) << row.score;
    EXPECT_EQ(store().getInteger("Mode1_Level3_Score", -1), row.bestAfter) << row.score;
  }
  // Best scores are kept per level index, so index 4 does not inherit the 1201 of index 3.
  data().setCurrentLevel(4);
  EXPECT_EQ(data().GetLevelRecordScore(), 0);
}

TEST_F(PlayerDataRulesTest, TheRatingPromptIsDueEverySixthOrTwelfthLevelUntilRated) {
  // Collects the indexes from 0 to 40 at which the prompt is due for a given highest level.
  auto dueIndices = [](int highest) {
    data().SetLevelOfCurrent(highest);
    std::vector<int> due;
    for (int index = 0; index <= 40; ++index) {
      data().setCurrentLevel(index);
      if (data().getIsRate()) due.push_back(index);
    }
    return due;
  };
  // The step changes between a highest level of 24 and 25, from multiples of 6 to multiples of 12.
  // Index 0 is not due, although it is a multiple of both.
  EXPECT_EQ(dueIndices(24), (std::vector<int>{6, 12, 18, 24, 30, 36}));
  EXPECT_EQ(dueIndices(25), (std::vector<int>{12, 24, 36}));
  data().SeRateFlag(0);
  EXPECT_TRUE(dueIndices(24).empty());
  // The refusal has to survive a new process, so it must be stored and not only held in memory.
  restartProcess();
  EXPECT_TRUE(dueIndices(24).empty());
}

TEST_F(PlayerDataRulesTest, AnAdFreePeriodEndsAtItsStartPlusLengthPlusOne) {
  struct Row {
    std::uint32_t length;
    std::int64_t after;  // seconds after the start
    int expected;
  };
  // The last free second is the one where the elapsed time equals the length: 7200 s on is still
  // free, 7201 s on is over. A length of 0 therefore still covers the starting second.
  const std::vector<Row> rows = {
      {7200, 0, 0}, {7200, 7199, 0}, {7200, 7200, 0}, {7200, 7201, 1}, {7200, 90000, 1},
      {0, 0, 0}, {0, 1, 1},
  };
  for (const Row& row : rows) {
    freshInstall();
    // freshInstall() does not reset the Java recorder, so banner calls of earlier rows are removed
    // here.
    java().clearCalls();
    auto start = static_cast<std::uint32_t>(kStartUnixTime);
    data().setAdsTimeRecord(start);
    data().setAdsLimit(row.length);
    // 0 marks a running ad-free period, 1 means advertisements are shown. The start and length are
    // already set when it is switched on.
    data().setAdShow(0);
    clock().set(kStartUnixTime + row.after);

    // The getter does the work: when the period is over it stores 1, clears the start time and
    // asks for the banner.
    EXPECT_EQ(data().getAdShow(), row.expected) << row.length << " s, " << row.after << " s on";
    // -9 is the fallback because -1 is a value this flag can really hold.
    EXPECT_EQ(store().getInteger("m_iShowGuangGao", -9), row.expected);
    EXPECT_EQ(java().countOf("GoogleShowBanner"), row.expected == 1 ? 1u : 0u);
    if (row.expected == 1) {
      EXPECT_EQ(data().getAdsTimeRecord(), 0u);
      EXPECT_EQ(store().getInteger("AdsTimeRecord_time", -9), 0);
      // Over now: asking again neither looks at the clock nor shows the banner again.
      EXPECT_EQ(data().getAdShow(), 1);
      EXPECT_EQ(java().countOf("GoogleShowBanner"), 1u);
    } else {
      EXPECT_EQ(data().getAdsTimeRecord(), start);
    }
    // No write may be left waiting once the getter has returned.
    EXPECT_FALSE(store().hasHeldWrites());
  }
}

TEST_F(PlayerDataRulesTest, AdvertisementsOffForGoodStayOffAndShowNoBanner) {
  data().setAdShow(-1);
  // Over eleven days pass, but -1 has no end, so no amount of time turns it into 1.
  clock().advance(1e6);
  EXPECT_EQ(data().getAdShow(), -1);
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 0u);
  // setAdShow never asks for the banner itself.
  data().setAdsTimeRecord(55);
  data().setAdShow(1);
  EXPECT_EQ(data().getAdsTimeRecord(), 0u);
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 0u);
}

TEST_F(PlayerDataRulesTest, TheBalloonBoardDealGivesThePrizesOneToFiveOnceEach) {
  struct Case {
    std::string what;
    std::vector<int> draws;  // rand() values; the deal uses rand() % 9
  };
  // The second case goes on like this: 17 and 26 both land on cell 8, which is taken, so prize 3
  // goes to cell 0. Prize 4 takes cell 1, the next 1 is drawn again, and prize 5 ends in cell 2.
  const std::vector<Case> cases = {
      {"distinct cells", {0, 1, 2, 3, 4}},
      {"repeated cells are drawn again", {4, 4, 13, 4, 8, 17, 26, 0, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(c.draws));
    data().setCinemaData(6, 1, 1);  // an opened balloon is closed by the deal
    data().FreshCinemaData();
    // A multiset ignores where the prizes lie but counts repeats, so the four empty cells are
    // checked as well; a set would merge them.
    std::multiset<int> prizes;
    for (int cell = 0; cell < 9; ++cell) {
      // The second argument picks the part of the cell: 0 is its prize, 1 whether it has been
      // opened.
      prizes.insert(data().getCinemaData(cell, 0));
      EXPECT_EQ(data().getCinemaData(cell, 1), 0) << c.what;
      EXPECT_EQ(store().getInteger("Cinema_" + std::to_string(cell) + "_0", -1), data().getCinemaData(cell, 0));
    }
    EXPECT_EQ(prizes, (std::multiset<int>{0, 0, 0, 0, 1, 2, 3, 4, 5})) << c.what;
  }
  // Scripted: prize 1 in cell 4, prize 2 drawn on 4 then 13 % 9 = 4 then 4 again, then 8.
  EXPECT_EQ(data().getCinemaData(4, 0), 1);
  EXPECT_EQ(data().getCinemaData(8, 0), 2);

  // A fixed seed makes the fifty deals the same on each run, so a failing deal number can be
  // reproduced.
  engine::setRandomSource(std::make_unique<engine::SeededRandom>(7));
  // Each deal starts on the board of the one before, so old prizes must be cleared first or there
  // would be more than five.
  for (int deal = 0; deal < 50; ++deal) {
    data().FreshCinemaData();
    std::multiset<int> prizes;
    for (int cell = 0; cell < 9; ++cell) prizes.insert(data().getCinemaData(cell, 0));
    ASSERT_EQ(prizes, (std::multiset<int>{0, 0, 0, 0, 1, 2, 3, 4, 5})) << "deal " << deal;
  }
}

TEST_F(PlayerDataRulesTest, PlayChanceStoresWonOnlyForTheWinMark) {
  struct Row {
    int passed;
    bool flagBefore;
    int stored;
    bool flagAfter;
  };
  // 3 is the win mark: it is stored as 2 and raises the flag. The other values tried store 0 and
  // leave the flag as it was, as the last row shows with a flag already raised.
  const std::vector<Row> rows = {{3, false, 2, true}, {1, false, 0, false}, {0, false, 0, false},
                                 {2, false, 0, false}, {0, true, 0, true}};
  for (const Row& row : rows) {
    data().SetRelifeFlag(row.flagBefore);
    data().SetPlayChance(row.passed);
    EXPECT_EQ(data().GetChance(), row.stored) << row.passed;
    EXPECT_EQ(data().GetRelifeFlag(), row.flagAfter) << row.passed;
  }
  // Lowered first, so that the raised flag below must come from ReStartTheMode().
  data().SetRelifeFlag(false);
  data().SetLevelOfCurrent(30);
  data().ReStartTheMode();
  EXPECT_EQ(data().GetLevelOfCurrent(), 1);
  EXPECT_EQ(data().GetChance(), 2);
  EXPECT_TRUE(data().GetRelifeFlag());
}

TEST_F(PlayerDataRulesTest, TheLevelRecordIsHandedOverWholeAsACopy) {
  // The empty braces zero the fields that are not set below.
  LevelData level{};
  level.startMoves = 25;
  level.radishBoxRates = {1, 2, 3};
  level.targetCodes = {4, 5, 6, 7};
  level.targetStartCounts = {10, 20, 30, 40};
  level.targetIconPos[3] = {300, 720};
  data().setCurrentLevelData(level);
  level.startMoves = 1;  // the stored copy does not follow
  LevelData copy = data().GetCurrentLevelData();
  EXPECT_EQ(copy.startMoves, 25);
  EXPECT_EQ(copy.targetCodes[2], 6);
  EXPECT_EQ(copy.targetIconPos[3].y, 720);
  // The record's layout: the four target codes sit between the radish-box
  // rates and the start counts.
  EXPECT_EQ(offsetof(LevelData, targetCodes), offsetof(LevelData, radishBoxRates) + 3 * sizeof(int));
  EXPECT_EQ(offsetof(LevelData, targetStartCounts), offsetof(LevelData, targetCodes) + 4 * sizeof(int));
}

// The indexes lie just outside the limits, such as 0 and 4 around the tools 1 to 3, or cell 9
// after 0 to 8. The setters get values other than 0, so a wrong write could not pass for an
// untouched zero.
TEST_F(PlayerDataRulesTest, OutOfRangeIndexesReadZeroAndWriteNothing) {
  data().setToolNum(0, 5);
  data().setToolNum(4, 5);
  data().setFirstGouMai(7, 1);
  data().setCinemaData(9, 0, 3);
  data().setCinemaData(0, 2, 3);
  data().setDailyLevelQuest(23, 1);
  data().SetLevelToolUsed(4);
  EXPECT_EQ(data().getToolNum(0), 0);
  EXPECT_EQ(data().getToolNum(4), 0);
  EXPECT_EQ(data().GetFirstGouMai(0), 0);
  EXPECT_EQ(data().getCinemaData(-1, 0), 0);
  EXPECT_EQ(data().getDailyLevelQuest(-1), 0);
  // An empty store proves that no setter made a key, under any name, and that loading alone writes
  // nothing.
  EXPECT_EQ(store().size(), 0u);
}

TEST_F(PlayerDataRulesTest, LevelEventsGoToTheJavaPartUnchanged) {
  data().SetLevelCount(5, 1);
  data().SetLevelCount(12, 2);
  ASSERT_EQ(java().callsTo("UmengLevelCount").size(), 2u);
  EXPECT_EQ(java().callsTo("UmengLevelCount")[0].arguments, (std::vector<int>{5, 1}));
  EXPECT_EQ(java().callsTo("UmengLevelCount")[1].arguments, (std::vector<int>{12, 2}));
  java().setMissing("UmengLevelCount");
  data().SetLevelCount(6, 0);
  // The count stays at 2, so an event whose Java method is missing is dropped without disturbing
  // the caller.
  EXPECT_EQ(java().countOf("UmengLevelCount"), 2u);
}

TEST_F(PlayerDataRulesTest, WinningTheNewestLevelMarksItsQuestCounters) {
  data().SetLevelOfCurrent(3);
  // Index 2 is level 3, the highest one, so this win counts as the newest level.
  data().setCurrentLevel(2);
  data().SetLevelStar(2);
  EXPECT_EQ(data().getDailyLevelQuest(0), 1);
  EXPECT_EQ(data().getDailyLevelQuest(1), 1);
  EXPECT_EQ(data().getDailyLevelQuest(2), 2);
}

}  // namespace
