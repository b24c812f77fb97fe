// GlobalData: the player's progress on the account server, fetched at boot and
// after a sign-in, sent after a registration and when a result popup goes.
#include <algorithm>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "app/HttpHelper.h"
#include "app/PlayerDataKeys.h"
#include "app/PlayerStore.h"
#include "app/ReplyDocument.h"
#include "app/Text64.h"
#include "engine/core/Clock.h"

namespace keys = PlayerDataKeys;

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Names of the progress values, in the order both actions carry them.
constexpr const char* kLevel = "level";
constexpr const char* kCoin = "coin";
constexpr const char* kBoosters[BoosterType::Count] = {"GameBooster1", "GameBooster2", "GameBooster3"};

// Bounds of what a download may take over.
constexpr int kLowestTakenLevel = 2;
constexpr int kHighestTakenLevel = 10999;
constexpr int kHighestTakenCoins = 999999;

int requestTime() { return static_cast<std::int32_t>(engine::unixTime()); }

std::string progressTypesText() {
  rapidjson::StringBuffer text;
  JsonWriter writer(text);
  writer.StartArray();
  writer.String(kLevel);
  writer.String(kCoin);
  for (const char* booster : kBoosters) writer.String(booster);
  writer.EndArray();
  return text.GetString();
}

std::string progressValuesText(const GlobalData& data) {
  rapidjson::StringBuffer text;
  JsonWriter writer(text);
  writer.StartObject();
  writer.Key(kLevel);
  writer.Int(data.GetLevelOfCurrent());
  writer.Key(kCoin);
  writer.Int(data.getTotalCoin());
  for (int k = 1; k <= BoosterType::Count; ++k) {
    writer.Key(kBoosters[k - 1]);
    writer.Int(data.getToolNum(k));
  }
  writer.EndObject();
  return text.GetString();
}

// One request object: "action" first, then the action's members, "time" last.
std::string progressRequest(const char* action, int playerId, const char* member, const std::string& memberText) {
  rapidjson::StringBuffer text;
  JsonWriter writer(text);
  writer.StartObject();
  writer.Key("action");
  writer.String(action);
  writer.Key("playerid");
  writer.Int(playerId);
  writer.Key(member);
  writer.String(memberText.c_str(), static_cast<rapidjson::SizeType>(memberText.size()));
  writer.Key("time");
  writer.Int(requestTime());
  writer.EndObject();
  return text.GetString();
}

// The reply as an object whose "ec" is absent or 0; false for anything else.
bool parseSuccessfulReply(const engine::HttpResponse* response, rapidjson::Document& reply) {
  std::string text = HttpHelper::translateDataToSrting(response);
  if (text.empty()) return false;
  if (!parseReplyObject(text, reply)) return false;
  auto code = reply.FindMember("ec");
  if (code == reply.MemberEnd()) return true;
  return code->value.IsInt() && code->value.GetInt() == 0;
}

bool intMember(const rapidjson::Value& object, const char* name, int& value) {
  auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsInt()) return false;
  value = member->value.GetInt();
  return true;
}

}  // namespace

void GlobalData::UpdatePlayerIdData(int flag) {
  int playerId = saved_.playerId;
  if (playerId == 0) return;
  if (flag == 0) {
    HttpHelper::RegisterHttpMsgEncryped(this, &GlobalData::GetPlayerRecordResult, AccountServerUrl,
                                        progressRequest("getPlayerGameData", playerId, "types", progressTypesText()),
                                        engine::HttpMethod::Post);
    return;
  }
  if (playerId < 0) return;
  HttpHelper::RegisterHttpMsgEncryped(this, &GlobalData::UploadPlayerRecordResult, AccountServerUrl,
                                      progressRequest("setPlayerGameData", playerId, "values", progressValuesText(*this)),
                                      engine::HttpMethod::Post);
}

void GlobalData::GetPlayerRecordResult(engine::HttpClient*, const engine::HttpResponse* response) {
  rapidjson::Document reply;
  if (!parseSuccessfulReply(response, reply)) return;
  auto values = reply.FindMember("values");
  if (values == reply.MemberEnd() || !values->value.IsObject()) return;
  const rapidjson::Value& progress = values->value;

  int value = 0;
  if (intMember(progress, kLevel, value) && value >= kLowestTakenLevel && value <= kHighestTakenLevel &&
      value > saved_.highestLevel) {
    saved_.highestLevel = value;
    saved_.topLevel = value;
    PlayerStore::write(keys::HighestLevel, value);
    PlayerStore::write(keys::TopLevel, value);
  }
  if (intMember(progress, kCoin, value) && value <= kHighestTakenCoins && value > saved_.coins) {
    saved_.coins = value;
    PlayerStore::write(keys::Coins, value);
  }
  for (int k = 1; k <= BoosterType::Count; ++k) {
    if (!intMember(progress, kBoosters[k - 1], value)) continue;
    // A count below 0 would read as the level's "unlimited" mark for good;
    // one near the integer limit would overflow the next reward's addition.
    saved_.toolNum[k - 1] = std::clamp(value, 0, MostBoosters);
    PlayerStore::write(format64(keys::ToolNum, k), saved_.toolNum[k - 1]);
  }
  PlayerStore::flush();
}

void GlobalData::UploadPlayerRecordResult(engine::HttpClient*, const engine::HttpResponse* response) {
  // The server's answer changes nothing on the device.
  rapidjson::Document reply;
  parseSuccessfulReply(response, reply);
}
