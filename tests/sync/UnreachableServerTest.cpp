// Requests that cannot be answered: the server is down, answers too late, or
// shows a certificate the game does not trust. Each handler gets one failed
// reply and nothing on the device changes.
#include <chrono>
#include <string>
#include <vector>

#include "RequestBody.h"
#include "StalledServers.h"
#include "SyncFixture.h"
#include "app/AccountServer.h"
#include "app/AccountTransport.h"
#include "app/GlobalData.h"
#include "app/HttpHelper.h"
#include "engine/platform/HttpClient.h"

namespace {

using namespace server_test;
using sync_test::PlayerProgress;
using sync_test::ReplyCatcher;
using sync_test::SyncFixture;
using Clock = std::chrono::steady_clock;

// A reply that would move the device a long way if it were ever taken.
constexpr const char* kTempting =
    R"({"ec":0,"playerid":7,"values":{"level":50,"coin":9000,"GameBooster1":0,"GameBooster2":0,"GameBooster3":0}})";

class UnreachableServerTest : public SyncFixture {
 protected:
  static constexpr PlayerProgress kDevice{12, 300, 4, 5, 6};

  // A signed-in device, and an account whose held progress is ahead of it.
  void SetUp() override {
    SyncFixture::SetUp();
    playerId_ = registerAccount("mira", "pw 1");
    loadDevice({40, 5000, 0, 0, 0}, playerId_);
    upload();
    loadDevice(kDevice, playerId_);
  }

  // Sends as the sign-in popup does; the catcher sees the reply.
  engine::RefPtr<ReplyCatcher> signIn() {
    engine::RefPtr<ReplyCatcher> catcher = ReplyCatcher::make();
    HttpHelper::RegisterHttpMsgEncryped(catcher.get(), &ReplyCatcher::GetRewardResult, AccountServerUrl,
                                        loginBody("mira", "pw 1", requestTime()), engine::HttpMethod::Post);
    return catcher;
  }

  void expectFailedOnce(const ReplyCatcher& catcher, const std::string& what) {
    EXPECT_EQ(catcher.replies, 1) << what;
    EXPECT_FALSE(catcher.succeeded) << what;
    EXPECT_EQ(catcher.text, "") << what;
    EXPECT_NE(catcher.error, "") << what;
  }

  void expectDeviceUnchanged(const std::string& what) {
    EXPECT_EQ(deviceProgress(), kDevice) << what;
    EXPECT_EQ(data().GetPlayerID(), playerId_) << what;
    EXPECT_FALSE(store().hasHeldWrites()) << what;
    restartProcess();
    EXPECT_EQ(deviceProgress(), kDevice) << what;
  }

  int playerId_ = 0;
};

TEST_F(UnreachableServerTest, WhileTheServerIsDownEveryHandlerGetsAFailedReply) {
  stopServer();
  engine::RefPtr<ReplyCatcher> catcher = signIn();
  data().UpdatePlayerIdData(0);
  data().UpdatePlayerIdData(1);
  EXPECT_TRUE(playUntilReplied());
  expectFailedOnce(*catcher, "sign-in");
  expectDeviceUnchanged("server down");
}

TEST_F(UnreachableServerTest, AServerThatAnswersAfterTheTimeOutFailsAtFiveSeconds) {
  // One server stalls before the TLS handshake, the other after reading the
  // request: the connect and the read time-out, side by side.
  sync_test::SilentListener silent;
  std::filesystem::path certificates = server().caFile().parent_path();
  sync_test::LateServer late(certificates / "server.pem", certificates / "server-key.pem", kTempting);
  std::string ca = server().caFile().string();

  useAccountServer(sync_test::accountUrl(silent.port()), ca);
  engine::RefPtr<ReplyCatcher> handshake = signIn();
  useAccountServer(sync_test::accountUrl(late.port()), ca);
  engine::RefPtr<ReplyCatcher> answer = signIn();
  data().UpdatePlayerIdData(0);
  Clock::time_point sent = Clock::now();

  // Nothing gives up before the time-outs...
  EXPECT_FALSE(playUntil(4.9, [] { return engine::httpClient().pending() < 3; }));
  EXPECT_EQ(late.requestsRead(), 2);
  // ...and every handler has its failure soon after.
  EXPECT_TRUE(playUntil(2.0, [] { return engine::httpClient().pending() == 0; }));
  double waited = std::chrono::duration<double>(Clock::now() - sent).count();
  EXPECT_LT(waited, 7.0);
  for (const auto& [what, catcher] : {std::pair{"stalled handshake", handshake}, std::pair{"late answer", answer}}) {
    expectFailedOnce(*catcher, what);
    double after = std::chrono::duration<double>(catcher->arrival - sent).count();
    EXPECT_GE(after, 4.9) << what;
    EXPECT_LT(after, 7.0) << what;
  }
  expectDeviceUnchanged("late answer");
}

// A hostile server cannot hold the game's memory, its spinner or its stack:
// a reply without end fails at its size limit or at the deadline, and a reply
// nested without end is read as no answer.
TEST_F(UnreachableServerTest, RepliesWithoutEndOrWithEndlessNestingFailWithinTheLimits) {
  std::filesystem::path certificates = server().caFile().parent_path();
  using Hostile = sync_test::HostileServer;
  Hostile endless(certificates / "server.pem", certificates / "server-key.pem", Hostile::Reply::Endless);
  Hostile trickle(certificates / "server.pem", certificates / "server-key.pem", Hostile::Reply::Trickle);
  Hostile nested(certificates / "server.pem", certificates / "server-key.pem", Hostile::Reply::Nested);
  std::string ca = server().caFile().string();
  struct Case {
    const char* what;
    const Hostile& server;
    engine::RefPtr<ReplyCatcher> catcher;
    double atLeast, below;
  };
  std::vector<Case> cases{{"endless", endless, nullptr, 0, 3},
                          {"trickle", trickle, nullptr, AccountDeadlineSeconds - 0.1, AccountDeadlineSeconds + 2.0},
                          {"nested", nested, nullptr, 0, 3}};
  Clock::time_point sent = Clock::now();
  for (Case& c : cases) {
    useAccountServer(sync_test::accountUrl(c.server.port()), ca);
    c.catcher = signIn();
    data().UpdatePlayerIdData(0);
  }
  EXPECT_TRUE(playUntil(AccountDeadlineSeconds + 3.0, [] { return engine::httpClient().pending() == 0; }));
  for (const Case& c : cases) {
    double after = std::chrono::duration<double>(c.catcher->arrival - sent).count();
    EXPECT_EQ(c.catcher->replies, 1) << c.what;
    EXPECT_GE(after, c.atLeast) << c.what;
    EXPECT_LT(after, c.below) << c.what;
  }
  expectFailedOnce(*cases[0].catcher, "endless");
  expectFailedOnce(*cases[1].catcher, "trickle");
  EXPECT_FALSE(sync_test::readLikeAPopup(*cases[2].catcher).parses);
  expectDeviceUnchanged("hostile replies");
}

TEST_F(UnreachableServerTest, AServerCertificateTheGameDoesNotTrustIsRefused) {
  testing_support::TempDir otherAuthority;
  makeDevCertificates(otherAuthority.path());
  struct Row {
    std::string what;
    std::string authority;
  };
  const std::vector<Row> rows = {
      {"the system's authorities, as a build without the setting", ""},
      {"another private authority", (otherAuthority / "ca.pem").string()},
  };
  const std::size_t linesBefore = server().logLines().size();
  for (const Row& row : rows) {
    useAccountServer(sync_test::accountUrl(server().port()), row.authority);
    engine::RefPtr<ReplyCatcher> catcher = signIn();
    data().UpdatePlayerIdData(0);
    EXPECT_TRUE(playUntilReplied()) << row.what;
    expectFailedOnce(*catcher, row.what);
    EXPECT_NE(catcher->error.find("certificate"), std::string::npos) << row.what << ": " << catcher->error;
    expectDeviceUnchanged(row.what);
  }
  // No request reached the server, so no password left the device.
  EXPECT_EQ(server().logLines().size(), linesBefore);

  // Trusting the server's own authority again, the same request goes through.
  useAccountServer(sync_test::accountUrl(server().port()), server().caFile().string());
  engine::RefPtr<ReplyCatcher> catcher = signIn();
  EXPECT_TRUE(playUntilReplied());
  EXPECT_EQ(sync_test::readLikeAPopup(*catcher).playerId, playerId_);
}

}  // namespace
