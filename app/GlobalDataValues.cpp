// Every persisted value as the game reads it, for the driver's data dump.

#include "app/GlobalData.h"
#include "app/PlayerDataKeys.h"
#include "app/PlayerStore.h"
#include "app/Text64.h"

namespace keys = PlayerDataKeys;

// An entry holds the key, the current value and the value that counts as its default. Values come
// from saved_, the copy in memory, except the record month, record day and day reward, which are
// read from the store with the same default they are listed with.
std::vector<GlobalData::PersistedValue> GlobalData::PersistedValues() const {
  std::vector<PersistedValue> values = {
      {keys::BackMusic, saved_.backMusic ? 1 : 0, keys::BackMusicDefault},
      {keys::Sound, saved_.sound ? 1 : 0, keys::SoundDefault},
      {keys::HighestLevel, saved_.highestLevel, keys::HighestLevelDefault},
      {keys::TopLevel, saved_.topLevel, 0},
      {keys::PlayerId, saved_.playerId, 0},
      {keys::LaunchCount, saved_.launchCount, 0},
      {keys::UserLanguage, saved_.userLanguage, keys::UserLanguageDefault},
      {keys::GivenStar, saved_.givenStar, 0},
      {keys::Coins, saved_.coins, 0},
      {keys::AdShow, saved_.adShow, keys::AdShowDefault},
      {keys::AdsTimeRecord, saved_.adsTimeRecord, 0},
      {keys::AdsLimit, saved_.adsLimit, 0},
      {keys::GiftPackShow, saved_.giftPackShow, keys::GiftPackShowDefault},
      {keys::LuckyWheelFree, saved_.luckyWheelFree, keys::LuckyWheelFreeDefault},
      {keys::LuckyWheelSpins, saved_.luckyWheelSpins, 0},
      {keys::DynamicDifficulty, saved_.dynamicDifficulty, 0},
      {keys::TotalStars, saved_.totalStars, 0},
      {keys::RecordMonth, PlayerStore::read(keys::RecordMonth, 0), 0},
      {keys::RecordDay, PlayerStore::read(keys::RecordDay, 0), 0},
      {keys::DayReward, PlayerStore::read(keys::DayReward, keys::DayRewardDefault), keys::DayRewardDefault},
      {keys::DayRewardPaid, saved_.dayRewardPaidDate, 0},
  };
  // Keys count from 1 but the array from 0, so "TOOLNUM_1" goes with toolNum[0].
  for (int k = 1; k <= BoosterType::Count; ++k)
    values.push_back({format64(keys::ToolNum, k).str(), saved_.toolNum[k - 1], 0});
  for (int i = 1; i <= static_cast<int>(saved_.firstGouMai.size()); ++i)
    values.push_back({format64(keys::FirstGouMai, i).str(), saved_.firstGouMai[i - 1], 0});
  // Cells count from 0 in key and array alike; the second index picks one of two values, and only
  // the first has a default that differs by cell.
  for (int j = 0; j < CinemaCells; ++j) {
    values.push_back({format64(keys::Cinema, j, 0).str(), saved_.cinema[j][0], keys::CinemaPrizeDefaults[j]});
    values.push_back({format64(keys::Cinema, j, 1).str(), saved_.cinema[j][1], 0});
  }
  // Level indexes start at 0, so a highest level of 5 lists indexes 0 to 4, the last being the
  // newest unlocked level. This part grows by two entries and two store reads per level.
  for (int level = 0; level < saved_.highestLevel; ++level) {
    values.push_back({format64(keys::LevelStars, GetModeOfCurrent(), level).str(), StoredStarsOfLevel(level), 0});
    // Unlike the star key, the score key has no mode in it, so a level has one score across modes.
    const std::string score = format64(keys::LevelScore, level).str();
    values.push_back({score, PlayerStore::read(score, 0), 0});
  }
  return values;
}
