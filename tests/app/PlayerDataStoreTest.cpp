// What the player's data looks like on a fresh install, and which writes
// reach lasting storage at once and which wait for the next flush.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "support/AppFixture.h"

namespace {

using testing_support::AppFixture;

// Exercises the player data through the process-wide GlobalData and looks at the store underneath
// to see where each write ended up. Tests begin with freshInstall, which empties the store before
// GlobalData loads from it. A write shows up in the store at once, but it survives restartProcess
// only after a flush, and hasHeldWrites tells whether something still waits for one. The tests
// therefore compare three views: what the getters return, what the store holds under a key, and
// what is left after a restart.
GlobalData& data() { return GlobalData::instance(); }

class PlayerDataStoreTest : public AppFixture {
 protected:
  // A fresh install as the launch hook loads it.
  void freshInstall() {
    // The store has to be empty before the load, or a value written by an earlier table row would
    // be loaded in place of the default.
    store().clearAll();
    // The old instance goes too, as it still holds values set in memory. data() asks for the
    // instance on each call, so the load below reaches the new one.
    GlobalData::resetInstance();
    data().LoadPlayerData();
  }
};

// The store is empty here, so each getter has to answer with the default chosen at loading. The
// key in a row is not looked up, it only names the row when a check fails.
TEST_F(PlayerDataStoreTest, AFreshInstallLoadsEveryKeyWithItsDefault) {
  freshInstall();
  struct Row {
    std::string key;
    // Called when the row is checked, not when the table is built. Flags are turned into 1 or 0 so
    // that a single int column fits all rows.
    std::function<int()> read;
    int expected;
  };
  const std::vector<Row> rows = {
      {"m_BackMusicFlag", [] { return data().GetBacakMusicFlagOfGame() ? 1 : 0; }, 1},
      {"m_isSound", [] { return data().GetSoundFlagOfGame() ? 1 : 0; }, 1},
      {"Mode1_Level", [] { return data().GetLevelOfCurrent(); }, 1},
      {"PlayerId", [] { return data().GetPlayerID(); }, 0},
      {"m_GetRecordTime1", [] { return data().GetPlayerTime(0); }, 0},
      {"User_Language", [] { return data().getUserLanguage(); }, -1},
      {"m_GivenStar (rating still due at index 6)",
       [] {
         // The rating question depends on the current level, so this row moves to index 6 for its
         // reading and goes back to 0. Without the way back, the score row further down would read
         // level 6 instead of level 0.
         data().setCurrentLevel(6);
         int due = data().getIsRate();
         data().setCurrentLevel(0);
         return due;
       },
       1},
      {"m_iQianBi", [] { return data().getTotalCoin(); }, 0},
      {"m_iShowGuangGao", [] { return data().getAdShow(); }, 1},
      {"AdsTimeRecord_time", [] { return static_cast<int>(data().getAdsTimeRecord()); }, 0},
      {"AdsLimit_time", [] { return static_cast<int>(data().getAdsLimit()); }, 0},
      {"m_iDALIBAOXIANSHI", [] { return data().getGiftPackShow(); }, 1},
      {"m_iLWMianFei", [] { return data().getLuckyWheelFree(); }, 1},
      {"m_iLWXUANCHUANCISHU", [] { return data().getLuckyWheelRotateTime(); }, 0},
      {"m_DynamicTime", [] { return data().getDynamicDifficult(); }, 0},
      {"TOOLNUM_1", [] { return data().getToolNum(1); }, 0},
      {"TOOLNUM_2", [] { return data().getToolNum(2); }, 0},
      {"TOOLNUM_3", [] { return data().getToolNum(3); }, 0},
      {"Mode1_Stars", [] { return data().GetCurrentGroupStars(); }, 0},
      {"Mode1_Level0_Score", [] { return data().GetLevelRecordScore(); }, 0},
      {"Mode1_Level0_Star", [] { return GlobalData::StoredStarsOfLevel(0); }, 0},
      {"m_iRecordMonth", [] { return data().GetTimeRecordMonth(); }, 0},
      {"m_iRecordDay", [] { return data().GetTimeRecordDay(); }, 0},
      {"m_iDayReward", [] { return data().GetTheDayReward(); }, 1},
      {"m_iDayRewardPaid", [] { return data().getDayRewardPaidDate(); }, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(row.read(), row.expected) << row.key;
  for (int pack = 1; pack <= 6; ++pack) EXPECT_EQ(data().GetFirstGouMai(pack), 0) << "FirstGouMai_" << pack;
  // Column 0 of the nine cells has a default of its own per cell, for example 4 for Cinema_2_0 and
  // 5 for Cinema_8_0, while column 1 starts at 0 throughout.
  const int prizes[9] = {2, 0, 4, 0, 1, 0, 0, 3, 5};
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(data().getCinemaData(cell, 0), prizes[cell]) << "Cinema_" << cell << "_0";
    EXPECT_EQ(data().getCinemaData(cell, 1), 0) << "Cinema_" << cell << "_1";
  }
  // Loading writes nothing.
  EXPECT_EQ(store().size(), 0u);
  EXPECT_FALSE(store().hasHeldWrites());
}

TEST_F(PlayerDataStoreTest, HandOverValuesStartAtTheirLaunchValues) {
  freshInstall();
  const LevelData level = data().GetCurrentLevelData();
  const LevelData zero{};
  // Comparing bytes covers all members without naming them, so one added to LevelData later is
  // checked as well. It takes in padding too, which means the stored struct has to be zeroed as a
  // whole.
  EXPECT_EQ(std::memcmp(&level, &zero, sizeof level), 0);
  EXPECT_EQ(data().GetLimitMoves(), -1);
  EXPECT_EQ(data().GetCurrentLevel(), 0);
  EXPECT_EQ(data().GetChance(), 0);
  EXPECT_EQ(data().GetFailType(), 1);
  EXPECT_EQ(data().GetGiftType(), -1);
  EXPECT_TRUE(data().GetRelifeFlag());
  EXPECT_EQ(data().getRelifeTime(), 0);
  EXPECT_EQ(data().getWindowType(), 0);
  EXPECT_EQ(data().getBuyType(), 0);
  EXPECT_EQ(data().getDoubleType(), 0);
  EXPECT_EQ(data().getDoubleCoin(), 0);
  EXPECT_EQ(data().getThelevelTip(), 0);
  EXPECT_EQ(data().getSplashTimeRecord(), 0u);
  EXPECT_EQ(data().getCinemaOverTime(), 0u);
  EXPECT_EQ(data().GetModeOfCurrent(), 1);
  EXPECT_EQ(data().GetSiginFlag(), 1);
  // The bound comes from GlobalData, so the loop follows when the number of quests changes.
  for (int id = 0; id < GlobalData::DailyLevelQuestCount; ++id) EXPECT_EQ(data().getDailyLevelQuest(id), 0);
}

// Each row runs one setter on a fresh install, then reads the raw key and asks whether anything
// still waits for a flush. A setter that changes sides, from flushing to holding or back, fails
// its row.
TEST_F(PlayerDataStoreTest, EverySetterStoresItsKeyAndFlushesOrHoldsAsItsRuleSays) {
  struct Row {
    std::string what;
    std::function<void()> act;
    std::string key;
    int stored;
    bool flushed;
  };
  // The two SetLevelStar rows show the split inside one setter. Two stars beat the stored 0, so
  // the new count is flushed. Zero stars beat nothing, yet the win still raises Mode1_Level from 1
  // to 2, and that write is left waiting.
  const std::vector<Row> rows = {
      {"SetBackMusicFlag(false)", [] { data().SetBackMusicFlag(false); }, "m_BackMusicFlag", 0, true},
      {"SetSoundFlagOfGame(false)", [] { data().SetSoundFlagOfGame(false); }, "m_isSound", 0, true},
      {"SetLevelOfCurrent(7)", [] { data().SetLevelOfCurrent(7); }, "Mode1_Level", 7, true},
      {"setTheRecord", [] { data().setTheRecord(); }, "m_TopLevel1", 1, true},
      {"SetPlayerID(42)", [] { data().SetPlayerID(42); }, "PlayerId", 42, true},
      {"SetGameRecord", [] { data().SetGameRecord(); }, "m_GetRecordTime1", 1, false},
      {"SeRateFlag", [] { data().SeRateFlag(0); }, "m_GivenStar", 1, true},
      {"setUserLanguage(3)", [] { data().setUserLanguage(3); }, "User_Language", 3, true},
      {"setTotalCoin(+25)", [] { data().setTotalCoin(25); }, "m_iQianBi", 25, true},
      {"setToolNum(2, 4)", [] { data().setToolNum(2, 4); }, "TOOLNUM_2", 4, true},
      {"setFirstGouMai(6, 1)", [] { data().setFirstGouMai(6, 1); }, "FirstGouMai_6", 1, true},
      {"setAdShow(-1)", [] { data().setAdShow(-1); }, "m_iShowGuangGao", -1, true},
      {"setAdShow(1) clears the start", [] { data().setAdShow(1); }, "AdsTimeRecord_time", 0, true},
      {"setAdsLimit(7200)", [] { data().setAdsLimit(7200); }, "AdsLimit_time", 7200, true},
      {"setAdsTimeRecord(123)", [] { data().setAdsTimeRecord(123); }, "AdsTimeRecord_time", 123, true},
      {"setGiftPackShow(5) stores 0", [] { data().setGiftPackShow(5); }, "m_iDALIBAOXIANSHI", 0, true},
      {"setLuckyWheelFree(0)", [] { data().setLuckyWheelFree(0); }, "m_iLWMianFei", 0, true},
      {"setLuckyWheelRotateTime(4)", [] { data().setLuckyWheelRotateTime(4); }, "m_iLWXUANCHUANCISHU", 4, true},
      {"setDynamicDifficult(2)", [] { data().setDynamicDifficult(2); }, "m_DynamicTime", 2, true},
      {"setCinemaData(4, 1, 1)", [] { data().setCinemaData(4, 1, 1); }, "Cinema_4_1", 1, false},
      {"FreshCinemaData", [] { data().FreshCinemaData(); }, "Cinema_8_1", 0, true},
      {"setTimeRecord(3, 9) month", [] { data().setTimeRecord(3, 9); }, "m_iRecordMonth", 3, true},
      {"setTimeRecord(3, 9) day", [] { data().setTimeRecord(3, 9); }, "m_iRecordDay", 9, true},
      {"setTheDayReward(4)", [] { data().setTheDayReward(4); }, "m_iDayReward", 4, false},
      {"setDayRewardPaidDate(20260310)", [] { data().setDayRewardPaidDate(20260310); }, "m_iDayRewardPaid", 20260310,
       true},
      {"SetLevelScore(900)", [] { data().SetLevelScore(900); }, "Mode1_Level0_Score", 900, true},
      {"SetLevelStar(2) improving", [] { data().SetLevelStar(2); }, "Mode1_Level0_Star", 2, true},
      {"SetLevelStar(0) not improving: the unlock waits", [] { data().SetLevelStar(0); }, "Mode1_Level", 2, false},
      {"SetLevelCurrentNum(1)", [] { data().SetLevelCurrentNum(1); }, "Mode1_Level", 2, true},
      {"ReStartTheMode", [] { data().ReStartTheMode(); }, "Mode1_Level", 1, true},
  };
  for (const Row& row : rows) {
    // Runs per row, so a write held by one row cannot be counted against the next.
    freshInstall();
    row.act();
    // The store answers with held writes as well as flushed ones, so both kinds of row are read
    // the same way. No row expects -999, so a key that was not written fails.
    EXPECT_EQ(store().getInteger(row.key, -999), row.stored) << row.what;
    // This looks at the whole store, not at one key: setTimeRecord writes month and day, and both
    // have to be flushed for its rows to pass.
    EXPECT_EQ(store().hasHeldWrites(), !row.flushed) << row.what;
  }
}

TEST_F(PlayerDataStoreTest, HeldWritesAreLostAtAnEndWithoutFlushAndKeptByTheNextFlush) {
  // The same four holding setters run in both halves of the test, so the flush in the second half
  // is the one difference between them.
  auto heldWrites = [] {
    data().SetGameRecord();
    data().setTheDayReward(5);
    data().setCinemaData(2, 1, 1);
    data().SetLevelStar(0);  // newest level won without better stars: unlocks level 2, no flush
  };

  freshInstall();
  heldWrites();
  // Unlike freshInstall this keeps what was flushed and drops the rest. Nothing was flushed here,
  // so the four readings below are the defaults 0, 1, 0 and 1.
  restartProcess();
  EXPECT_EQ(data().GetPlayerTime(0), 0);
  EXPECT_EQ(data().GetTheDayReward(), 1);
  EXPECT_EQ(data().getCinemaData(2, 1), 0);
  EXPECT_EQ(data().GetLevelOfCurrent(), 1);

  freshInstall();
  heldWrites();
  // A flush is not limited to the key of the setter that causes it: it carries the four waiting
  // writes along, which is why they come back below as 1, 5, 1 and 2.
  data().SetSoundFlagOfGame(true);  // any flushing setter
  restartProcess();
  EXPECT_EQ(data().GetPlayerTime(0), 1);
  EXPECT_EQ(data().GetTheDayReward(), 5);
  EXPECT_EQ(data().getCinemaData(2, 1), 1);
  EXPECT_EQ(data().GetLevelOfCurrent(), 2);
}

TEST_F(PlayerDataStoreTest, StoredValuesComeBackAtTheNextLaunchAndANegativeBalanceLoadsAsZero) {
  freshInstall();
  data().SetBackMusicFlag(false);
  data().setFirstGouMai(6, 1);
  data().setToolNum(3, 8);
  data().setAdsLimit(7200);
  restartProcess();
  EXPECT_FALSE(data().GetBacakMusicFlagOfGame());
  EXPECT_EQ(data().GetFirstGouMai(6), 1);
  // The neighbouring pack was not written, so a 0 here shows that the packs do not share a key.
  EXPECT_EQ(data().GetFirstGouMai(5), 0);
  EXPECT_EQ(data().getToolNum(3), 8);
  EXPECT_EQ(data().getAdsLimit(), 7200u);

  // Written past GlobalData, straight into the store, so the load has to deal with a value no
  // setter has looked at. The flush below is needed, or the restart would drop both numbers.
  store().setInteger("m_iQianBi", -40);
  store().setInteger("m_DynamicTime", -3);  // only the balance is clamped
  store().flush();
  restartProcess();
  EXPECT_EQ(data().getTotalCoin(), 0);
  EXPECT_EQ(data().getDynamicDifficult(), -3);
}

TEST_F(PlayerDataStoreTest, DailyValuesAreReadFromTheStoreOnEveryUse) {
  freshInstall();
  // The store changes after loading and nothing is loaded again. A getter answering from memory
  // would still return the fresh values 0, 0 and 1 instead of 11, 30 and 6.
  store().setInteger("m_iRecordMonth", 11);
  store().setInteger("m_iRecordDay", 30);
  store().setInteger("m_iDayReward", 6);
  EXPECT_EQ(data().GetTimeRecordMonth(), 11);
  EXPECT_EQ(data().GetTimeRecordDay(), 30);
  EXPECT_EQ(data().GetTheDayReward(), 6);
}

}  // namespace
