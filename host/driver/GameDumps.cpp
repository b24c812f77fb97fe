/*
 * Builds the data dump, one JSON line with three objects: the key-value store's entries, the
 * values held in GlobalData for hand-over between screens, and the persisted player values. The
 * objects are written in sequence through one writer, so each StartObject needs its EndObject
 * before the next key of the outer object.
 */
#include <array>

#include "app/GlobalData.h"
#include "engine/platform/KeyValueStore.h"
#include "host/driver/Dumps.h"
#include "host/driver/JsonLine.h"

namespace host {
namespace {

// Calls the getter for first to first + count - 1: with first 1 and count 3 the array holds the
// values of 1, 2 and 3, and a reader must add first to an array position to get the index.
void writeInts(Writer& w, const char* key, int count, int (GlobalData::*get)(int) const, int first) {
  w.Key(key);
  w.StartArray();
  for (int i = 0; i < count; ++i) w.Int((GlobalData::instance().*get)(first + i));
  w.EndArray();
}

// The values screens hand to each other through GlobalData, never persisted.
void writeHandOverValues(Writer& w) {
  const GlobalData& data = GlobalData::instance();
  // long long holds each of these values whatever its getter returns, so one loop can write them
  // all.
  const std::pair<const char*, long long> values[] = {
      {"windowType", data.getWindowType()},
      {"currentLevel", data.GetCurrentLevel()},
      {"levelStars", data.GetStarOfLevel()},
      {"levelScore", data.GetLevelScore()},
      {"limitMoves", data.GetLimitMoves()},
      {"playChance", data.GetChance()},
      {"failType", data.GetFailType()},
      {"giftType", data.GetGiftType()},
      {"relifeTime", data.getRelifeTime()},
      {"buyType", data.getBuyType()},
      {"doubleType", data.getDoubleType()},
      {"doubleCoin", data.getDoubleCoin()},
      {"levelTip", data.getThelevelTip()},
      {"splashTimeRecord", data.getSplashTimeRecord()},
      {"cinemaOverTime", data.getCinemaOverTime()},
      {"signInFlag", data.GetSiginFlag()},
  };
  for (const auto& [key, value] : values) {
    w.Key(key);
    w.Int64(value);
  }
  w.Key("relifeFlag");
  w.Bool(data.GetRelifeFlag());
  writeInts(w, "dailyLevelQuest", GlobalData::DailyLevelQuestCount, &GlobalData::getDailyLevelQuest, 0);
  // Boosters are numbered from 1, so array position 0 is booster 1.
  writeInts(w, "levelToolUsed", BoosterType::Count, &GlobalData::GetLevelToolUsed, 1);
}

}  // namespace

std::string dumpData(double time) {
  JsonLine dump("data", time);
  Writer& w = dump.writer();
  w.Key("store");
  w.StartObject();
  for (const auto& [key, value] : engine::keyValueStore().entries()) {
    // Store keys are data, so they pass through writeKey to stay valid UTF-8.
    writeKey(w, key);
    w.Int(value);
  }
  w.EndObject();
  w.Key("memory");
  w.StartObject();
  writeHandOverValues(w);
  w.EndObject();
  w.Key("player");
  w.StartObject();
  for (const GlobalData::PersistedValue& persisted : GlobalData::instance().PersistedValues()) {
    writeKey(w, persisted.key);
    w.StartObject();
    w.Key("value");
    w.Int64(persisted.value);
    w.Key("fresh");
    w.Int(persisted.freshValue);
    w.EndObject();
  }
  w.EndObject();
  return dump.finish();
}

}  // namespace host
