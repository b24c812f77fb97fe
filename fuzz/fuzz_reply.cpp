// The game's handling of what the account server answers: the progress
// download applied to a device at level 12 with 300 coins, and the reply as
// the account popups read it. The device may only ever take what the rules allow.
#include <cstdlib>

#include "FuzzWorld.h"
#include "account/AccountReply.h"
#include "app/GlobalData.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::World::get();
  engine::HttpResponse response;
  response.succeeded = true;
  response.status = 200;
  response.body = std::string(fuzz::text(data, size));

  engine::keyValueStore().clearAll();
  engine::keyValueStore().setInteger("Mode1_Level", 12);
  engine::keyValueStore().setInteger("m_iQianBi", 300);
  engine::keyValueStore().setInteger("PlayerId", 31);
  GlobalData& device = GlobalData::instance();
  device.LoadPlayerData();
  device.GetPlayerRecordResult(nullptr, &response);
  int level = device.GetLevelOfCurrent();
  int coins = device.getTotalCoin();
  if (level < 12 || level > 10999 || coins < 300 || coins > 999999) std::abort();
  for (int k = 1; k <= 3; ++k)
    if (device.getToolNum(k) < 0 || device.getToolNum(k) > GlobalData::MostBoosters) std::abort();

  AccountReply reply = AccountReply::read(&response);
  if (reply.kind == AccountReply::Kind::None && !response.body.empty()) std::abort();
  return 0;
}
