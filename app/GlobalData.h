#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/HandOverValues.h"
#include "app/LevelData.h"
#include "engine/core/Ref.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The player's data: the persisted progress in the engine's key/value store,
// kept in memory as well, and the values that one screen hands to the next.
//
// Setters keep memory and store in step: each writes its key from the new
// in-memory value and flushes, except the launch counter, the streak day,
// single balloon-board values and the unlock written by SetLevelStar when the
// stars did not improve; those reach lasting storage with the next flush of
// any setter. Used on the game thread only.
class GlobalData : public engine::Ref {
 public:
  static GlobalData& instance();
  // Forgets everything, as a new process starts (tests and the driver).
  static void resetInstance();

  // The bulk load of the launch: every persisted value the object keeps, and
  // the hand-over values at their launch values.
  void LoadPlayerData();
  // After the store was cleared: reads every value back from it, so that no
  // deleted value returns with a later write, but keeps the sound switches as
  // the screen shows them (in memory only, until the next launch).
  void ReloadAfterClear();

  // ---- switches
  bool GetBacakMusicFlagOfGame() const { return saved_.backMusic; }
  void SetBackMusicFlag(bool on);
  bool GetSoundFlagOfGame() const { return saved_.sound; }
  void SetSoundFlagOfGame(bool on);

  // ---- levels, stars and scores (level index 0-based, highest unlocked 1-based)
  int GetLevelOfCurrent() const { return saved_.highestLevel; }
  void SetLevelOfCurrent(int level);
  // Records the highest unlocked level and raises the best level ever to it.
  void setTheRecord();
  // The stars of the level just won: unlocks the next level when this was the
  // newest, and stores the stars when they beat the level's best.
  void SetLevelStar(int stars);
  // Moves the current level index on by step and unlocks it (never past 9999).
  void SetLevelCurrentNum(int step);
  // Keeps the score of the level just played and stores it when it beats the best.
  void SetLevelScore(int score);
  int GetLevelScore() const { return handOver_.levelScore; }
  int GetLevelRecordScore() const;
  int GetCurrentGroupStars() const { return saved_.totalStars; }
  // Best stars of a level index, read from the store.
  static int StoredStarsOfLevel(int levelIndex);
  // Restarts the game mode from level 1; no flow calls it.
  void ReStartTheMode();

  // ---- account and counters
  int GetPlayerID() const { return saved_.playerId; }
  void SetPlayerID(int playerId);
  int GetPlayerTime(int /*ignored*/) const { return saved_.launchCount; }
  void SetGameRecord();
  int getIsRate() const;
  void SeRateFlag(int /*ignored*/);
  int getUserLanguage() const { return saved_.userLanguage; }
  void setUserLanguage(int language);
  int getDynamicDifficult() const { return saved_.dynamicDifficulty; }
  void setDynamicDifficult(int value);

  // ---- coins and boosters
  int getTotalCoin() const { return saved_.coins; }
  // Adds a signed amount; the balance never falls below 0.
  void setTotalCoin(int delta);
  // The most boosters of one kind kept: more is kept as this many, so that a
  // reward added to a count can never overflow it.
  static constexpr int MostBoosters = 9999;
  // k is a BoosterType 1..3; other values read 0 and write nothing.
  int getToolNum(int k) const;
  void setToolNum(int k, int count);
  // Coin pack i 1..6: 1 once its first purchase was paid.
  int GetFirstGouMai(int i) const;
  void setFirstGouMai(int i, int value);

  // ---- advertisements
  // AdShow; while it is 0 an ad-free period that has run out ends here, which
  // turns advertisements back on and shows the banner.
  int getAdShow();
  void setAdShow(int value);
  std::uint32_t getAdsLimit() const { return saved_.adsLimit; }
  void setAdsLimit(std::uint32_t seconds);
  std::uint32_t getAdsTimeRecord() const { return saved_.adsTimeRecord; }
  void setAdsTimeRecord(std::uint32_t unixSeconds);
  int getGiftPackShow() const { return saved_.giftPackShow; }
  // Hides the gift-pack button for good, whatever is passed.
  void setGiftPackShow(int /*ignored*/);

  // ---- lucky wheel, balloon board, daily check
  int getLuckyWheelFree() const { return saved_.luckyWheelFree; }
  void setLuckyWheelFree(int value);
  int getLuckyWheelRotateTime() const { return saved_.luckyWheelSpins; }
  void setLuckyWheelRotateTime(int value);
  static constexpr int CinemaCells = 9;
  // Cell j 0..8, field k (0 prize, 1 opened); other indexes read 0 and write nothing.
  int getCinemaData(int j, int k) const;
  void setCinemaData(int j, int k, int value);
  // Deals a new board: the prizes 1..5 in five distinct cells drawn with rand().
  void FreshCinemaData();
  int GetTimeRecordMonth();
  int GetTimeRecordDay();
  void setTimeRecord(int month, int day);
  int GetTheDayReward();
  void setTheDayReward(int day);
  // The local date (yyyymmdd) of the last seven-day bonus paid; 0 before any.
  int getDayRewardPaidDate() const { return saved_.dayRewardPaidDate; }
  void setDayRewardPaidDate(int yyyymmdd);

  // ---- progress on the account server
  // 0 downloads the account's progress, anything else uploads the device's.
  void UpdatePlayerIdData(int flag);
  void GetPlayerRecordResult(engine::HttpClient* client, const engine::HttpResponse* response);
  void UploadPlayerRecordResult(engine::HttpClient* client, const engine::HttpResponse* response);

  // ---- what the game holds (the driver's dump)
  // One persisted value as the game reads it now, with its store key and the
  // value a fresh install reads.
  struct PersistedValue {
    std::string key;
    long long value;
    int freshValue;
  };
  // Every persisted value: those kept in memory as memory holds them (which
  // may differ from the store until a flush or a launch), those read on each
  // use as the store gives them, and the stars and best score of each
  // unlocked level.
  std::vector<PersistedValue> PersistedValues() const;

  // ---- hand-over values (memory only)
  int GetCurrentLevel() const { return handOver_.currentLevel; }
  void setCurrentLevel(int levelIndex) { handOver_.currentLevel = levelIndex; }
  void setCurrentLevelData(LevelData data) { handOver_.levelData = data; }
  LevelData GetCurrentLevelData() const { return handOver_.levelData; }
  int GetStarOfLevel() const { return handOver_.levelStars; }
  void SetStarOfLevel(int stars) { handOver_.levelStars = stars; }
  int GetLimitMoves() const { return handOver_.limitMoves; }
  void SetLimitMoves(int moves) { handOver_.limitMoves = moves; }
  // PlayChance::MarkWon stores Won and sets the continue flag; anything else stores Lost.
  void SetPlayChance(int value);
  int GetChance() const { return handOver_.playChance; }
  int GetFailType() const { return handOver_.failType; }
  void SetFailType(int value) { handOver_.failType = value; }
  int GetGiftType() const { return handOver_.giftType; }
  void SetGiftType(int value) { handOver_.giftType = value; }
  bool GetRelifeFlag() const { return handOver_.relifeFlag; }
  void SetRelifeFlag(bool value) { handOver_.relifeFlag = value; }
  int getRelifeTime() const { return handOver_.relifeTime; }
  void setRelifeTime(int count) { handOver_.relifeTime = count; }
  int getWindowType() const { return handOver_.windowType; }
  void setWindowType(int value) { handOver_.windowType = value; }
  int getBuyType() const { return handOver_.buyType; }
  void setBuyType(int value) { handOver_.buyType = value; }
  int getDoubleType() const { return handOver_.doubleType; }
  void setDoubleType(int value) { handOver_.doubleType = value; }
  int getDoubleCoin() const { return handOver_.doubleCoin; }
  void setDoubleCoin(int value) { handOver_.doubleCoin = value; }
  int getThelevelTip() const { return handOver_.levelTip; }
  void setThelevelTip(int value) { handOver_.levelTip = value; }
  std::uint32_t getSplashTimeRecord() const { return handOver_.splashTimeRecord; }
  void setSplashTimeRecord(std::uint32_t unixSeconds) { handOver_.splashTimeRecord = unixSeconds; }
  std::uint32_t getCinemaOverTime() const { return handOver_.cinemaOverTime; }
  void setCinemaOverTime(std::uint32_t unixSeconds) { handOver_.cinemaOverTime = unixSeconds; }
  static constexpr int DailyLevelQuestCount = 23;
  // The quest counter that counts rewarded videos started.
  static constexpr int VideosStartedQuest = 18;
  // id 0..22; other ids read 0 and write nothing.
  int getDailyLevelQuest(int id) const;
  void setDailyLevelQuest(int id, int value);
  void InitLevelToolUsed() { handOver_.levelToolUsed = {}; }
  // k is a BoosterType 1..3.
  void SetLevelToolUsed(int k);
  int GetLevelToolUsed(int k) const;
  // The game has one mode; the per-level keys are formed with it.
  int GetModeOfCurrent() const { return 1; }
  int GetSiginFlag() const { return handOver_.signInFlag; }
  void SetSiginFlag(int value) { handOver_.signInFlag = value; }
  // The analytics event of a level: its 1-based number and a LevelCountStatus.
  void SetLevelCount(int levelNumber, int status);

 private:
  GlobalData() = default;
  ~GlobalData() override = default;

  // Values that live in the store (and in memory from the launch on).
  struct Saved {
    bool backMusic = false;
    bool sound = false;
    int highestLevel = 0;
    int topLevel = 0;
    int playerId = 0;
    int launchCount = 0;
    int userLanguage = 0;
    int givenStar = 0;
    int coins = 0;
    int adShow = 0;
    std::uint32_t adsTimeRecord = 0;
    std::uint32_t adsLimit = 0;
    int giftPackShow = 0;
    int luckyWheelFree = 0;
    int luckyWheelSpins = 0;
    int dynamicDifficulty = 0;
    std::array<int, BoosterType::Count> toolNum{};
    std::array<int, 6> firstGouMai{};
    std::array<std::array<int, 2>, CinemaCells> cinema{};
    int totalStars = 0;
    // Read from the store on every use; kept as last read.
    int recordMonth = 0;
    int recordDay = 0;
    int dayReward = 0;
    int dayRewardPaidDate = 0;
  };
  // Values one screen hands to the next; never persisted.
  struct HandOver {
    int currentLevel = 0;
    LevelData levelData{};
    int levelStars = 0;
    int levelScore = 0;
    int limitMoves = 0;
    int playChance = 0;
    int failType = 0;
    int giftType = 0;
    bool relifeFlag = false;
    int relifeTime = 0;
    int windowType = 0;
    int buyType = 0;
    int doubleType = 0;
    int doubleCoin = 0;
    int levelTip = 0;
    std::uint32_t splashTimeRecord = 0;
    std::uint32_t cinemaOverTime = 0;
    std::array<int, DailyLevelQuestCount> dailyLevelQuest{};
    std::array<int, BoosterType::Count> levelToolUsed{};
    int signInFlag = 0;
  };

  void SendProgressRequest(int flag);

  Saved saved_;
  HandOver handOver_;
};
