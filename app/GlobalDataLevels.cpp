// GlobalData: levels, stars, scores, coins, boosters and the hand-over rules
// that do more than keep a value.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/GlobalData.h"
#include "app/PlatformBridge.h"
#include "app/PlayerDataKeys.h"
#include "app/PlayerStore.h"
#include "app/Text64.h"

namespace keys = PlayerDataKeys;
using PlayerStore::read;
using PlayerStore::store;
using PlayerStore::write;

namespace {
// Play never unlocks beyond this level; only the account server's progress
// reply may set a higher one.
constexpr int kHighestPlayableLevel = 9999;

bool isBooster(int k) { return k >= 1 && k <= BoosterType::Count; }
bool isCoinPack(int i) { return i >= 1 && i <= 6; }
bool isQuest(int id) { return id >= 0 && id < GlobalData::DailyLevelQuestCount; }
}  // namespace

// ---- levels, stars and scores

void GlobalData::SetLevelOfCurrent(int level) {
  saved_.highestLevel = level;
  store(keys::HighestLevel, level);
}

void GlobalData::setTheRecord() {
  if (GetModeOfCurrent() != 1) return;
  write(keys::HighestLevel, saved_.highestLevel);
  if (saved_.topLevel < saved_.highestLevel) {
    saved_.topLevel = saved_.highestLevel;
    write(keys::TopLevel, saved_.topLevel);
  }
  PlayerStore::flush();
}

int GlobalData::StoredStarsOfLevel(int levelIndex) {
  return read(format64(keys::LevelStars, instance().GetModeOfCurrent(), levelIndex), 0);
}

void GlobalData::SetLevelStar(int stars) {
  handOver_.levelStars = stars;
  int index = handOver_.currentLevel;
  int best = StoredStarsOfLevel(index);
  if (index + 1 >= saved_.highestLevel) {
    // The newest level was won. A level reached through the account server
    // may lie beyond the cap; winning never lowers it.
    int unlocked = index >= kHighestPlayableLevel - 2 ? kHighestPlayableLevel : index + 2;
    saved_.highestLevel = std::max(saved_.highestLevel, unlocked);
    write(keys::HighestLevel, saved_.highestLevel);  // flushed below, or by a later setter
    handOver_.dailyLevelQuest[0] = 1;
    handOver_.dailyLevelQuest[1] = 1;
  }
  if (best >= stars) return;
  handOver_.dailyLevelQuest[2] = stars - best;
  saved_.totalStars += stars - best;
  write(keys::TotalStars, saved_.totalStars);
  write(format64(keys::LevelStars, GetModeOfCurrent(), index), stars);
  PlayerStore::flush();
}

void GlobalData::SetLevelCurrentNum(int step) {
  if (static_cast<std::uint32_t>(handOver_.currentLevel) > 9998u) return;
  handOver_.currentLevel += step;
  if (handOver_.currentLevel >= saved_.highestLevel) {
    saved_.highestLevel = std::max(saved_.highestLevel, std::min(handOver_.currentLevel + 1, kHighestPlayableLevel));
    store(keys::HighestLevel, saved_.highestLevel);
  }
}

void GlobalData::SetLevelScore(int score) {
  handOver_.levelScore = score;
  Text64 key = format64(keys::LevelScore, handOver_.currentLevel);
  if (read(key, 0) < score) store(key, score);
}

int GlobalData::GetLevelRecordScore() const { return read(format64(keys::LevelScore, handOver_.currentLevel), 0); }

void GlobalData::ReStartTheMode() {
  SetLevelOfCurrent(1);
  SetPlayChance(PlayChance::MarkWon);
}

// ---- coins and boosters

void GlobalData::setTotalCoin(int delta) {
  // Summed wide: a balance near the integer limit must not wrap to a negative
  // one and be emptied.
  std::int64_t balance = static_cast<std::int64_t>(saved_.coins) + delta;
  saved_.coins = static_cast<int>(std::clamp<std::int64_t>(balance, 0, INT_MAX));
  store(keys::Coins, saved_.coins);
}

int GlobalData::getToolNum(int k) const { return isBooster(k) ? saved_.toolNum[k - 1] : 0; }

void GlobalData::setToolNum(int k, int count) {
  if (!isBooster(k)) return;
  count = std::min(count, MostBoosters);
  saved_.toolNum[k - 1] = count;
  store(format64(keys::ToolNum, k), count);
}

int GlobalData::GetFirstGouMai(int i) const { return isCoinPack(i) ? saved_.firstGouMai[i - 1] : 0; }

void GlobalData::setFirstGouMai(int i, int value) {
  if (!isCoinPack(i)) return;
  saved_.firstGouMai[i - 1] = value;
  store(format64(keys::FirstGouMai, i), value);
}

// ---- hand-over values with rules

void GlobalData::SetPlayChance(int value) {
  if (value == PlayChance::MarkWon) {
    handOver_.playChance = PlayChance::Won;
    handOver_.relifeFlag = true;
  } else {
    handOver_.playChance = PlayChance::Lost;
  }
}

int GlobalData::getDailyLevelQuest(int id) const { return isQuest(id) ? handOver_.dailyLevelQuest[id] : 0; }

void GlobalData::setDailyLevelQuest(int id, int value) {
  if (isQuest(id)) handOver_.dailyLevelQuest[id] = value;
}

void GlobalData::SetLevelToolUsed(int k) {
  if (isBooster(k)) ++handOver_.levelToolUsed[k - 1];
}

int GlobalData::GetLevelToolUsed(int k) const { return isBooster(k) ? handOver_.levelToolUsed[k - 1] : 0; }

void GlobalData::SetLevelCount(int levelNumber, int status) { PlatformBridge::UmengLevelCount(levelNumber, status); }
