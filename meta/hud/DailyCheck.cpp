// The daily check: on the first map visit of a calendar day the lucky wheel's
// free video spin comes back and the login streak moves on. Only the month
// and the day are kept, no year.

#include <ctime>

#include "app/GlobalData.h"
#include "engine/core/Clock.h"
#include "meta/ChooseLevelUpShow.h"

namespace {

constexpr int kLongestStreak = 7;
// Players with this many levels unlocked or fewer are not checked.
constexpr int kFirstCheckedLevel = 3;

bool isLastDayOf(int month, int day) {
  switch (month) {
    case 2: return day == 28 || day == 29;
    case 4:
    case 6:
    case 9:
    case 11: return day == 30;
    default: return day == 31;
  }
}

}  // namespace

bool ChooseLevelUpShow::DayFollows(int recordedMonth, int recordedDay, int month, int day) {
  if (recordedMonth < 1 || recordedMonth > 12) return false;
  if (month == recordedMonth && day == recordedDay + 1) return true;
  const int nextMonth = recordedMonth == 12 ? 1 : recordedMonth + 1;
  return day == 1 && month == nextMonth && isLastDayOf(recordedMonth, recordedDay);
}

int ChooseLevelUpShow::NextStreak(int recordedMonth, int recordedDay, int streak, int month, int day) {
  if (recordedMonth == 0 && recordedDay == 0) return 1;
  if (!DayFollows(recordedMonth, recordedDay, month, day)) return 1;
  return streak + 1 > kLongestStreak ? 1 : streak + 1;
}

void ChooseLevelUpShow::DailyRewardCheck(float) { GetTimeDay(); }

void ChooseLevelUpShow::GetTimeDay() {
  if (highestUnlocked <= kFirstCheckedLevel) return;
  const std::tm today = engine::localCalendar();
  checkMonth = today.tm_mon + 1;
  checkDay = today.tm_mday;
  GlobalData& data = GlobalData::instance();
  const int recordedMonth = data.GetTimeRecordMonth();
  const int recordedDay = data.GetTimeRecordDay();
  streak = data.GetTheDayReward();
  if (checkMonth == recordedMonth && checkDay == recordedDay) return;  // checked today already

  streak = NextStreak(recordedMonth, recordedDay, streak, checkMonth, checkDay);
  data.setTimeRecord(checkMonth, checkDay);
  data.setLuckyWheelFree(1);
  // A stored streak out of range that did not come back into it is left as it is.
  if (streak >= 1 && streak <= kLongestStreak) {
    data.setTheDayReward(streak);
    data.setWindowType(WindowType::LevelMapHud);
  }
}
