/*
 * Plays the game's own account requests against a local HTTPS server and reads the outcome from
 * both ends. A body given to send() goes through HttpHelper and the engine's shared client to a
 * ReplyCatcher, and readLikeAPopup turns what it caught into a PopupReading; upload() and
 * download() go through GlobalData instead. Replies are awaited by running frames in playUntil, so
 * a test must keep playing to receive them. SetUp starts the server before pointing the game at
 * it, and TearDown shuts the client down before the server.
 */
#include "SyncFixture.h"

#include <thread>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "RequestBody.h"
#include "app/AccountServer.h"
#include "app/AccountTransport.h"
#include "app/GlobalData.h"
#include "app/HttpHelper.h"
#include "engine/core/Clock.h"

namespace sync_test {

using Clock = std::chrono::steady_clock;

std::string accountUrl(int port) { return "https://127.0.0.1:" + std::to_string(port) + "/api/v1"; }

engine::RefPtr<ReplyCatcher> ReplyCatcher::make() {
  engine::RefPtr<ReplyCatcher> catcher(new ReplyCatcher());
  catcher->release();  // the pointer holds the only reference
  return catcher;
}

// Keeps only the latest reply but counts them all, so send() can tell a second delivery from the
// first. A null response is recorded as a failure.
void ReplyCatcher::GetRewardResult(engine::HttpClient*, const engine::HttpResponse* response) {
  ++replies;
  succeeded = response && response->succeeded;
  text = HttpHelper::translateDataToSrting(response);
  error = response ? response->error : "no response";
  arrival = Clock::now();
}

PopupReading readLikeAPopup(const ReplyCatcher& catcher) {
  PopupReading reading;
  reading.delivered = catcher.replies > 0;
  reading.text = catcher.text;
  if (reading.text.empty()) return reading;
  rapidjson::Document reply;
  // The iterative parser keeps its state on the heap rather than recursing, so a deeply nested
  // reply cannot exhaust the call stack.
  reply.Parse<rapidjson::kParseIterativeFlag>(reading.text.c_str(), reading.text.size());
  reading.parses = !reply.HasParseError();
  if (!reading.parses || !reply.IsObject()) return reading;
  reading.wellFormed = true;
  // A missing member leaves its 0 and the reading well formed. One that is no 32-bit integer, such
  // as "ec":"0", also leaves 0 but clears wellFormed, and the other member is still read.
  for (auto [name, value] : {std::pair{"ec", &reading.ec}, std::pair{"playerid", &reading.playerId}}) {
    auto member = reply.FindMember(name);
    if (member == reply.MemberEnd()) continue;
    if (!member->value.IsInt()) {
      reading.wellFormed = false;
      continue;
    }
    *value = member->value.GetInt();
  }
  return reading;
}

void SyncFixture::SetUp() {
  AppFixture::SetUp();
  // The game's own transport, the engine's shared client, in place of the fake.
  setAccountTransport(nullptr);
  server_ = std::make_unique<server_test::TestServer>();
  useAccountServer(accountUrl(server_->port()), server_->caFile().string());
  data().LoadPlayerData();
}

void SyncFixture::TearDown() {
  // Before the server goes, so that no kept-alive connection holds it; every
  // reply still due is delivered here, while GlobalData is still whole.
  engine::shutdownHttpClient();
  server_.reset();
  useBuiltAccountServer();
  AppFixture::TearDown();
}

GlobalData& SyncFixture::data() { return GlobalData::instance(); }

// The client goes first for the same reason as in TearDown. Afterwards server() and
// heldProgressText() must not be used, as server_ is null; TearDown's own reset is then harmless.
void SyncFixture::stopServer() {
  engine::shutdownHttpClient();
  server_.reset();
}

bool SyncFixture::playUntil(double seconds, const std::function<bool()>& done) {
  Clock::time_point start = Clock::now();
  double startFrames = now();
  return advanceUntil(seconds, [&] {
    // Holds each frame until the wall clock has caught up with frame time: 0.5 s of frames after
    // the start, it sleeps until start + 0.5 s. When frames run late the moment has passed and it
    // returns at once.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(now() - startFrames)));
    return done();
  });
}

bool SyncFixture::playUntilReplied(double seconds) {
  return playUntil(seconds, [] { return engine::httpClient().pending() == 0; });
}

PopupReading SyncFixture::send(const std::string& body) {
  engine::RefPtr<ReplyCatcher> catcher = ReplyCatcher::make();
  HttpHelper::RegisterHttpMsgEncryped(catcher.get(), &ReplyCatcher::GetRewardResult, AccountServerUrl, body,
                                      engine::HttpMethod::Post);
  // Neither expectation ends the test, so after a timeout the caller gets a reading with delivered
  // false and both codes 0.
  EXPECT_TRUE(playUntil(kReplySeconds, [&] { return catcher->replies > 0; })) << "no reply to " << body;
  EXPECT_EQ(catcher->replies, 1);
  return readLikeAPopup(*catcher);
}

void SyncFixture::download() {
  // The argument picks the direction: 0 downloads, 1 uploads.
  data().UpdatePlayerIdData(0);
  EXPECT_TRUE(playUntilReplied());
}

void SyncFixture::upload() {
  data().UpdatePlayerIdData(1);
  EXPECT_TRUE(playUntilReplied());
}

int SyncFixture::registerAccount(const std::string& account, const std::string& password) {
  PopupReading reply = send(server_test::registerBody(account, password, requestTime()));
  EXPECT_EQ(reply.ec, 0) << reply.text;
  EXPECT_GE(reply.playerId, 1) << reply.text;
  return reply.playerId;
}

// Asks the server directly, so no frames have to run. Members keep the order of the reply and are
// written without spaces, which lets tests compare the exact text; a reply without "values", as
// for a deleted player, gives "no values".
std::string SyncFixture::heldProgressText(int playerId) {
  rapidjson::Document reply = server_->post(server_test::downloadBody(playerId));
  if (!reply.IsObject() || !reply.HasMember("values")) return "no values";
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  reply["values"].Accept(writer);
  return text.GetString();
}

std::int64_t SyncFixture::requestTime() { return static_cast<std::int32_t>(engine::unixTime()); }

}  // namespace sync_test
