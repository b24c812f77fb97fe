/*
 * Holds the player's values in two structs: saved_ mirrors the key/value store, and handOver_
 * lives in memory for passing values between screens. LoadPlayerData fills them at launch and has
 * to run before the getters give stored values. After that the setters change memory and store
 * together, where several keys change at once by writing them all and flushing once. getAdShow is
 * more than a getter: it can end an ad-free period and write to the store.
 */
#include "app/GlobalData.h"

#include <algorithm>

#include "app/PlatformBridge.h"
#include "app/PlayerDataKeys.h"
#include "app/PlayerStore.h"
#include "app/Text64.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace keys = PlayerDataKeys;
using PlayerStore::read;
using PlayerStore::store;
using PlayerStore::write;

static_assert(sizeof(LevelData) == 128, "the level record is handed over as 128 bytes");

GlobalData& GlobalData::instance() {
  static GlobalData data;
  return data;
}

void GlobalData::resetInstance() {
  // Assigns fresh structs inside the same object, so references already taken from instance() stay
  // valid. The store is not touched.
  GlobalData& data = instance();
  data.saved_ = Saved{};
  data.handOver_ = HandOver{};
}

// Hand-over values not named here, such as the current level, the window type and the splash-time
// record, keep what they held. That matters when ReloadAfterClear calls this in the middle of a
// run.
void GlobalData::LoadPlayerData() {
  saved_.backMusic = read(keys::BackMusic, keys::BackMusicDefault) != 0;
  saved_.sound = read(keys::Sound, keys::SoundDefault) != 0;
  handOver_.cinemaOverTime = 0;
  handOver_.dailyLevelQuest[VideosStartedQuest] = 0;

  saved_.highestLevel = read(keys::HighestLevel, keys::HighestLevelDefault);
  saved_.playerId = read(keys::PlayerId, 0);
  saved_.launchCount = read(keys::LaunchCount, 0);
  saved_.topLevel = read(keys::TopLevel, 0);
  saved_.userLanguage = read(keys::UserLanguage, keys::UserLanguageDefault);
  saved_.givenStar = read(keys::GivenStar, 0);
  saved_.coins = read(keys::Coins, 0);
  // A negative stored balance becomes 0 in memory; the stored value is left as it is here.
  if (saved_.coins < 0) saved_.coins = 0;
  saved_.adShow = read(keys::AdShow, keys::AdShowDefault);
  saved_.giftPackShow = read(keys::GiftPackShow, keys::GiftPackShowDefault);
  saved_.luckyWheelFree = read(keys::LuckyWheelFree, keys::LuckyWheelFreeDefault);
  saved_.luckyWheelSpins = read(keys::LuckyWheelSpins, 0);
  // The store keeps ints, so the setters cast these unsigned seconds to int and this cast brings
  // the same 32 bits back.
  saved_.adsLimit = static_cast<std::uint32_t>(read(keys::AdsLimit, 0));
  saved_.adsTimeRecord = static_cast<std::uint32_t>(read(keys::AdsTimeRecord, 0));
  saved_.dynamicDifficulty = read(keys::DynamicDifficulty, 0);
  saved_.dayRewardPaidDate = read(keys::DayRewardPaid, 0);

  // Booster types and their keys count from 1 but the array from 0, so type 3 is read from the key
  // formed with 3 into toolNum[2]. A stored count of 12000 is kept as 9999.
  for (int k = 1; k <= BoosterType::Count; ++k)
    saved_.toolNum[k - 1] = std::min(read(format64(keys::ToolNum, k), 0), MostBoosters);
  for (int i = 1; i <= static_cast<int>(saved_.firstGouMai.size()); ++i)
    saved_.firstGouMai[i - 1] = read(format64(keys::FirstGouMai, i), 0);
  // Unlike the booster keys, these are formed with indexes from 0. A store without a board gets
  // the default prizes with no cell opened, so a board exists before FreshCinemaData has ever run.
  for (int j = 0; j < CinemaCells; ++j) {
    saved_.cinema[j][0] = read(format64(keys::Cinema, j, 0), keys::CinemaPrizeDefaults[j]);
    saved_.cinema[j][1] = read(format64(keys::Cinema, j, 1), 0);
  }

  handOver_.failType = FailType::OutOfMoves;
  handOver_.giftType = GiftType::None;
  saved_.totalStars = read(keys::TotalStars, 0);
  handOver_.signInFlag = 1;
  handOver_.limitMoves = -1;
  handOver_.relifeFlag = true;
}

void GlobalData::ReloadAfterClear() {
  // Taken before LoadPlayerData, which overwrites both switches from the cleared store.
  const bool music = saved_.backMusic;
  const bool sound = saved_.sound;
  LoadPlayerData();
  saved_.backMusic = music;
  saved_.sound = sound;
}

// ---- switches

void GlobalData::SetBackMusicFlag(bool on) {
  saved_.backMusic = on;
  store(keys::BackMusic, on ? 1 : 0);
}

void GlobalData::SetSoundFlagOfGame(bool on) {
  saved_.sound = on;
  store(keys::Sound, on ? 1 : 0);
}

// ---- account and counters

void GlobalData::SetPlayerID(int playerId) {
  saved_.playerId = playerId;
  store(keys::PlayerId, playerId);
}

void GlobalData::SetGameRecord() {
  ++saved_.launchCount;
  write(keys::LaunchCount, saved_.launchCount);
}

// Returns 1 at regular level indexes until SeRateFlag has run. With a highest level of 20 these
// are 6, 12 and 18; from 25 on the step is 12, giving 12, 24, 36. Index 0 would also divide
// evenly, so it is excluded by hand.
int GlobalData::getIsRate() const {
  if (saved_.givenStar) return 0;
  int index = handOver_.currentLevel;
  int every = saved_.highestLevel < 25 ? 6 : 12;
  return index > 0 && index % every == 0 ? 1 : 0;
}

void GlobalData::SeRateFlag(int) {
  saved_.givenStar = 1;
  store(keys::GivenStar, 1);
}

void GlobalData::setUserLanguage(int language) {
  saved_.userLanguage = language;
  store(keys::UserLanguage, language);
}

void GlobalData::setDynamicDifficult(int value) {
  saved_.dynamicDifficulty = value;
  store(keys::DynamicDifficulty, value);
}

// ---- advertisements

int GlobalData::getAdShow() {
  if (saved_.adShow != AdShow::AdFreePeriod) return saved_.adShow;
  std::uint32_t now = static_cast<std::uint32_t>(engine::unixTime());
  // Unsigned, so a clock set back behind the record wraps to a huge value and ends the period:
  // record 1000 and now 990 give 4294967286. An elapsed time equal to the limit still counts as
  // ad-free.
  std::uint32_t elapsed = now - saved_.adsTimeRecord;
  if (elapsed > saved_.adsLimit) {
    setAdsTimeRecord(0);
    saved_.adShow = AdShow::On;
    store(keys::AdShow, saved_.adShow);
    setAdsTimeRecord(0);
    // The inner call returns at its first line because saved_.adShow is already On. Were memory
    // not changed first, it would enter this branch again.
    if (getAdShow() >= AdShow::On) PlatformBridge::GoogleShowBanner();
    return AdShow::On;
  }
  store(keys::AdShow, AdShow::AdFreePeriod);
  return AdShow::AdFreePeriod;
}

void GlobalData::setAdShow(int value) {
  saved_.adShow = value;
  // A positive value drops the start time of any ad-free period; 0 or less leaves the record as it
  // stands.
  if (value > 0) setAdsTimeRecord(0);
  store(keys::AdShow, value);
}

void GlobalData::setAdsLimit(std::uint32_t seconds) {
  saved_.adsLimit = seconds;
  store(keys::AdsLimit, static_cast<int>(seconds));
}

void GlobalData::setAdsTimeRecord(std::uint32_t unixSeconds) {
  saved_.adsTimeRecord = unixSeconds;
  store(keys::AdsTimeRecord, static_cast<int>(unixSeconds));
}

void GlobalData::setGiftPackShow(int) {
  saved_.giftPackShow = 0;
  store(keys::GiftPackShow, 0);
}

// ---- lucky wheel, balloon board, daily check

void GlobalData::setLuckyWheelFree(int value) {
  saved_.luckyWheelFree = value;
  store(keys::LuckyWheelFree, value);
}

void GlobalData::setLuckyWheelRotateTime(int value) {
  saved_.luckyWheelSpins = value;
  store(keys::LuckyWheelSpins, value);
}

namespace {
// Guards the array access in the getter and setter below, since std::array's operator[] does no
// range check.
bool isCinemaIndex(int j, int k) { return j >= 0 && j < GlobalData::CinemaCells && (k == 0 || k == 1); }
}  // namespace

int GlobalData::getCinemaData(int j, int k) const { return isCinemaIndex(j, k) ? saved_.cinema[j][k] : 0; }

void GlobalData::setCinemaData(int j, int k, int value) {
  if (!isCinemaIndex(j, k)) return;
  saved_.cinema[j][k] = value;
  write(format64(keys::Cinema, j, k), value);
}

void GlobalData::FreshCinemaData() {
  // Clears the opened fields along with the prizes. The loop below depends on it, because it takes
  // a prize of 0 to mean a free cell.
  saved_.cinema = {};
  for (int prize = 1; prize <= 5; ++prize) {
    int cell;
    // Draws again while the cell is taken. When prize 5 is placed, four of the nine cells are
    // filled, so five are still open to it.
    do {
      cell = engine::rand() % CinemaCells;
    } while (saved_.cinema[cell][0] != 0);
    saved_.cinema[cell][0] = prize;
  }
  // Writes all 18 values, zeros included; otherwise prizes and opened marks of the earlier board
  // would return with the next load.
  for (int j = 0; j < CinemaCells; ++j) {
    write(format64(keys::Cinema, j, 0), saved_.cinema[j][0]);
    write(format64(keys::Cinema, j, 1), saved_.cinema[j][1]);
  }
  PlayerStore::flush();
}

// LoadPlayerData does not read the month, the day or the day reward, so the fields in saved_ are
// filled by these getters or the setters.
int GlobalData::GetTimeRecordMonth() { return saved_.recordMonth = read(keys::RecordMonth, 0); }

int GlobalData::GetTimeRecordDay() { return saved_.recordDay = read(keys::RecordDay, 0); }

void GlobalData::setTimeRecord(int month, int day) {
  saved_.recordMonth = month;
  saved_.recordDay = day;
  write(keys::RecordMonth, month);
  write(keys::RecordDay, day);
  // One flush after both writes, so that month and day go to lasting storage together.
  PlayerStore::flush();
}

int GlobalData::GetTheDayReward() { return saved_.dayReward = read(keys::DayReward, keys::DayRewardDefault); }

void GlobalData::setTheDayReward(int day) {
  saved_.dayReward = day;
  write(keys::DayReward, day);
}

void GlobalData::setDayRewardPaidDate(int yyyymmdd) {
  saved_.dayRewardPaidDate = yyyymmdd;
  store(keys::DayRewardPaid, yyyymmdd);
}
