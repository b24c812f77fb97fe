// The daily check of the level map: once per calendar day (month and day, no
// year) it makes the lucky wheel's free spin available and moves the login
// streak on, for players with more than three levels unlocked.
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "meta/ChooseLevelUpShow.h"

namespace {

TEST(DailyStreakTest, ADayFollowsTheRecordedOneByTheCalendarWithoutAYear) {
  struct Row {
    int recordedMonth, recordedDay, month, day;
    bool follows;
  };
  const std::vector<Row> rows =
      {
          {5, 14, 5, 15, true},  {5, 14, 5, 16, false}, {1, 31, 2, 1, true},  {1, 30, 2, 1, false},
          {4, 30, 5, 1, true},   {4, 31, 5, 1, false},  {12, 31, 1, 1, true}, {2, 28, 3, 1, true},
          {2, 29, 3, 1, true},   {2, 27, 3, 1, false},  {6, 30, 8, 1, false}, {5, 14, 5, 14, false},
          {13, 31, 1, 1, false}, {0, 0, 1, 1, false},  // a month outside 1..12 is followed by nothing
      };
  for (const Row& row : rows)
    EXPECT_EQ(ChooseLevelUpShow::DayFollows(row.recordedMonth, row.recordedDay, row.month, row.day), row.follows)
        << row.recordedMonth << "/" << row.recordedDay << " -> " << row.month << "/" << row.day;

  EXPECT_EQ(ChooseLevelUpShow::NextStreak(0, 0, 5, 5, 15), 1) << "the first check";
  EXPECT_EQ(ChooseLevelUpShow::NextStreak(5, 14, 3, 5, 15), 4);
  EXPECT_EQ(ChooseLevelUpShow::NextStreak(5, 14, 7, 5, 15), 1) << "after seven days it starts again";
  EXPECT_EQ(ChooseLevelUpShow::NextStreak(5, 14, 3, 5, 16), 1) << "a day missed";
}

class DailyCheckTest : public meta_testing::MetaFixture {
 protected:
  // A device that last checked on (month, day) with this streak and a used free spin.
  void lastChecked(int highest, int month, int day, int streak) {
    startDevice(highest);
    store().setInteger("m_iRecordMonth", month);
    store().setInteger("m_iRecordDay", day);
    store().setInteger("m_iDayReward", streak);
    store().setInteger("m_iLWMianFei", 0);
    reloadDevice();
    GlobalData::instance().setWindowType(7);
  }
  // Opens the map and waits for its check.
  void visitMap() {
    showMap();
    advance(0.95);
  }
  int stored(const char* key) { return store().getInteger(key, -99); }
};

TEST_F(DailyCheckTest, AVisitOnANewDateRecordsItFreesTheSpinAndMovesTheStreak) {
  struct Row {
    int month, day, streak;  // recorded
    int year, nowMonth, nowDay;
    int expectedStreak;
  };
  const std::vector<Row> rows = {
      {0, 0, 1, 2026, 3, 9, 1},  {5, 14, 2, 2026, 5, 15, 3}, {5, 14, 2, 2026, 5, 16, 1}, {1, 31, 4, 2027, 2, 1, 5},
      {1, 30, 4, 2027, 2, 1, 1}, {4, 30, 1, 2026, 5, 1, 2},  {12, 31, 6, 2027, 1, 1, 7}, {2, 28, 3, 2028, 3, 1, 4},
      {7, 4, 7, 2026, 7, 5, 1},  {5, 14, 2, 2031, 5, 15, 3},  // a later year: the month and the day are all that count
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.month) + "/" + std::to_string(row.day) + " -> " + std::to_string(row.nowMonth) +
                 "/" + std::to_string(row.nowDay));
    lastChecked(4, row.month, row.day, row.streak);
    setLocalDate(row.year, row.nowMonth, row.nowDay);
    showMap();
    advance(0.85);
    EXPECT_EQ(stored("m_iRecordMonth"), row.month) << "0.9 s after the display is built";
    advance(0.1);
    EXPECT_EQ(stored("m_iRecordMonth"), row.nowMonth);
    EXPECT_EQ(stored("m_iRecordDay"), row.nowDay);
    EXPECT_EQ(stored("m_iDayReward"), row.expectedStreak);
    EXPECT_EQ(stored("m_iLWMianFei"), 1);
    EXPECT_EQ(GlobalData::instance().getWindowType(), 0);
    EXPECT_EQ(display()->getStreak(), row.expectedStreak);
  }
}

TEST_F(DailyCheckTest, NothingChangesOnTheSameDateOrForPlayersWithThreeLevelsOrFewer) {
  struct Row {
    int highest;
    int year, month, day;  // now
  };
  // Recorded 14 May with a streak of 2 and the free spin used.
  for (Row row : {Row{4, 2026, 5, 14}, Row{4, 2029, 5, 14}, Row{3, 2026, 5, 15}, Row{1, 2026, 9, 1}}) {
    SCOPED_TRACE(row.highest * 10000 + row.month * 100 + row.day);
    lastChecked(row.highest, 5, 14, 2);
    setLocalDate(row.year, row.month, row.day);
    visitMap();
    EXPECT_EQ(stored("m_iRecordMonth"), 5);
    EXPECT_EQ(stored("m_iRecordDay"), 14);
    EXPECT_EQ(stored("m_iDayReward"), 2);
    EXPECT_EQ(stored("m_iLWMianFei"), 0);
    EXPECT_EQ(GlobalData::instance().getWindowType(), 7);
  }
}

TEST_F(DailyCheckTest, ASecondVisitTheSameDayDoesNotGiveBackTheSpinUsedSinceTheFirst) {
  lastChecked(10, 5, 14, 2);
  setLocalDate(2026, 5, 15);
  visitMap();
  ASSERT_EQ(stored("m_iLWMianFei"), 1);
  GlobalData::instance().setLuckyWheelFree(0);  // the free spin is used
  clock().advance(6 * 3600);
  visitMap();
  EXPECT_EQ(stored("m_iLWMianFei"), 0);
  EXPECT_EQ(stored("m_iDayReward"), 3);
}

TEST_F(DailyCheckTest, AStoredStreakOutOfRangeThatStaysOutOfRangeIsNotStoredAgain) {
  lastChecked(10, 5, 14, -4);
  setLocalDate(2026, 5, 15);
  visitMap();
  EXPECT_EQ(stored("m_iDayReward"), -4);
  EXPECT_EQ(stored("m_iRecordDay"), 15);
  EXPECT_EQ(stored("m_iLWMianFei"), 1);
  EXPECT_EQ(GlobalData::instance().getWindowType(), 7) << "the window type stays as well";
}

}  // namespace
