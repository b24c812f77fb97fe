// The account-server sender and the progress download and upload, against a
// transport that answers from the test.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "app/AccountTransport.h"
#include "app/HttpHelper.h"
#include "support/AppFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::AppFixture;
using testing_support::LogCapture;

// Drives the progress exchange with the account server: UpdatePlayerIdData(0) asks for the saved
// progress and UpdatePlayerIdData(1) sends the device's own. The test transport collects the
// requests in order of sending, and a test answers one by its index with reply or fail, which runs
// the handler. What the handler took over is read from GlobalData and, after restartProcess, from
// what was flushed. The later tests call HttpHelper directly to follow the ownership of a reply
// target, and the last one swaps the test transport for the engine's real client.
GlobalData& data() { return GlobalData::instance(); }

class ProgressSyncTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    data().LoadPlayerData();
  }

  // A signed-in device with these values, loaded as at launch.
  void device(int level, int coins, int b1, int b2, int b3, int playerId = 31) {
    loadDevice({level, coins, b1, b2, b3}, playerId);
  }

  // Downloads and answers with `reply`.
  void download(const std::string& reply) {
    // The count before sending is the index the new request will get, so the helper also works
    // after earlier requests in the same test.
    std::size_t index = transport().count();
    data().UpdatePlayerIdData(0);
    // Exactly one request may go out. A failed ASSERT leaves this helper but not the calling test,
    // whose own checks still run.
    ASSERT_EQ(transport().count(), index + 1);
    transport().reply(index, reply);
  }
};

TEST_F(ProgressSyncTest, RequestBodiesAreByteExact) {
  device(12, 340, 1, 0, 7, 31);
  // The clock moves on by 61 seconds between the two requests, so each body has to carry the time
  // at which it was sent.
  clock().set(1767225600);
  data().UpdatePlayerIdData(0);
  clock().set(1767225661);
  data().UpdatePlayerIdData(1);
  ASSERT_EQ(transport().count(), 2u);
  // The adjacent literals join into one text without spaces or line breaks. Both "types" and
  // "values" are strings that contain JSON, hence the escaped quotes inside them, and the order of
  // the members counts.
  EXPECT_EQ(transport().request(0).body,
            R"({"action":"getPlayerGameData","playerid":31,)"
            R"("types":"[\"level\",\"coin\",\"GameBooster1\",\"GameBooster2\",\"GameBooster3\"]",)"
            R"("time":1767225600})");
  EXPECT_EQ(transport().request(1).body,
            R"({"action":"setPlayerGameData","playerid":31,)"
            R"("values":"{\"level\":12,\"coin\":340,\"GameBooster1\":1,\"GameBooster2\":0,\"GameBooster3\":7}",)"
            R"("time":1767225661})");
}

TEST_F(ProgressSyncTest, EveryRequestIsOnePostWithOneHeaderAndFiveSecondTimeOuts) {
  device(3, 0, 0, 0, 0);
  // Capturing starts after the device is set up, so the counts below cover the two requests alone.
  LogCapture log;
  data().UpdatePlayerIdData(0);
  data().UpdatePlayerIdData(1);
  ASSERT_EQ(transport().count(), 2u);
  for (const auto& sent : transport().sent()) {
    EXPECT_EQ(sent.request.url, AccountServerUrl);
    EXPECT_EQ(sent.request.method, engine::HttpMethod::Post);
    EXPECT_EQ(sent.request.headers, (std::vector<std::string>{"Content-Type:application/json"}));
    EXPECT_EQ(sent.connectTimeout, 5);
    EXPECT_EQ(sent.readTimeout, 5);
    // GlobalData itself is the reply target of both requests.
    EXPECT_EQ(sent.request.target.get(), &data());
  }
  // One line per request, naming the address and never the body.
  EXPECT_EQ(log.count(AccountServerUrl), 2u);
  // The two words cover different parts of a body: "playerid" is the member with the id, and
  // "Player" occurs in both action names.
  EXPECT_EQ(log.count("playerid"), 0u);
  EXPECT_EQ(log.count("Player"), 0u);
}

TEST_F(ProgressSyncTest, RequestsGoToTheBuiltAddressUnlessAHostPointsElsewhere) {
  device(3, 0, 0, 0, 0);
  // These are C strings, so STREQ compares their text where EXPECT_EQ would compare pointers.
  EXPECT_STREQ(AccountServerUrl, LUDORA_ACCOUNT_SERVER_URL);
  EXPECT_STREQ(AccountServerCertificateAuthority, LUDORA_ACCOUNT_SERVER_CA);
  useAccountServer("https://127.0.0.1:4711/api/v1", "/keys/ca.pem");
  EXPECT_STREQ(AccountServerCertificateAuthority, "/keys/ca.pem");
  data().UpdatePlayerIdData(0);
  // The address is taken when a request is sent: the first one keeps the local address although
  // the built one is back in force before the checks run. The certificate authority switches
  // together with the address.
  useBuiltAccountServer();
  data().UpdatePlayerIdData(1);
  ASSERT_EQ(transport().count(), 2u);
  EXPECT_EQ(transport().request(0).url, "https://127.0.0.1:4711/api/v1");
  EXPECT_EQ(transport().request(1).url, LUDORA_ACCOUNT_SERVER_URL);
  EXPECT_STREQ(AccountServerCertificateAuthority, LUDORA_ACCOUNT_SERVER_CA);
}

// The last argument of device is the player id. An id of 0 means there is no account, and it stops
// both directions before anything reaches the transport.
TEST_F(ProgressSyncTest, NothingIsSentWithoutAnAccount) {
  device(3, 0, 0, 0, 0, 0);
  data().UpdatePlayerIdData(0);
  data().UpdatePlayerIdData(1);
  EXPECT_EQ(transport().count(), 0u);
  device(3, 0, 0, 0, 0, -4);  // an upload also needs an id above 0
  data().UpdatePlayerIdData(1);
  EXPECT_EQ(transport().count(), 0u);
}

TEST_F(ProgressSyncTest, AnUploadAfterRegistrationCarriesTheNewPlayerId) {
  device(5, 90, 2, 2, 2, 0);
  // The id changes from 0 to 808 after loading, so the upload has to use the current id and not
  // the loaded one, which would have stopped it.
  data().SetPlayerID(808);
  data().UpdatePlayerIdData(1);
  ASSERT_EQ(transport().count(), 1u);
  EXPECT_NE(transport().request(0).body.find(R"("playerid":808,)"), std::string::npos);
  // The backslashes are part of the body, because the progress is a JSON text inside a JSON
  // string.
  EXPECT_NE(transport().request(0).body.find(R"(\"level\":5,\"coin\":90,)"), std::string::npos);
}

// Levels and coins can only rise, within their limits, while booster counts are replaced and
// clamped to 0 to 9999. Members are judged one by one: with level 11000, coin 800 and GameBooster1
// "7", the level is out of range and the booster is no number, but 800 beats 300 and is taken,
// giving 12, 800 and 4.
TEST_F(ProgressSyncTest, TheDownloadReplyTakesOverWhatItsRulesAllow) {
  struct Row {
    std::string what;
    std::string reply;
    // device after: level, best level ever, coins, three boosters
    int level, top, coins, b1, b2, b3;
  };
  // Every row starts from level 12, 300 coins and boosters 4, 5, 6.
  auto values = [](const std::string& members) { return R"({"ec":0,"values":{)" + members + "}}"; };
  const std::vector<Row> rows = {
      {"level 1 is ignored", values(R"("level":1)"), 12, 12, 300, 4, 5, 6},
      {"level 11000 is ignored", values(R"("level":11000)"), 12, 12, 300, 4, 5, 6},
      {"an equal level is ignored", values(R"("level":12)"), 12, 12, 300, 4, 5, 6},
      {"a higher level is taken, best level too", values(R"("level":13)"), 13, 13, 300, 4, 5, 6},
      {"the highest level taken", values(R"("level":10999)"), 10999, 10999, 300, 4, 5, 6},
      {"a lower level is ignored", values(R"("level":7)"), 12, 12, 300, 4, 5, 6},
      {"coin 1000000 is ignored", values(R"("coin":1000000)"), 12, 12, 300, 4, 5, 6},
      {"a higher balance is taken", values(R"("coin":500)"), 12, 12, 500, 4, 5, 6},
      {"a lower balance is ignored", values(R"("coin":200)"), 12, 12, 300, 4, 5, 6},
      {"coin 999999 is taken", values(R"("coin":999999)"), 12, 12, 999999, 4, 5, 6},
      {"boosters are replaced, lower too", values(R"("GameBooster1":1,"GameBooster3":9)"), 12, 12, 300, 1, 5, 9},
      {"a booster count of 0 is taken", values(R"("GameBooster2":0)"), 12, 12, 300, 4, 0, 6},
      {"a negative booster count becomes 0", values(R"("GameBooster2":-1)"), 12, 12, 300, 4, 0, 6},
      {"a booster count above 9999 becomes 9999", values(R"("GameBooster1":2147483647,"GameBooster3":10000)"), 12, 12,
       300, 9999, 5, 9999},
      {"bad values are skipped one by one", values(R"("level":11000,"coin":800,"GameBooster1":"7")"), 12, 12, 800, 4,
       5, 6},
      {"ec absent counts as success", R"({"values":{"level":20,"coin":301}})", 20, 20, 301, 4, 5, 6},
      {"ec other than 0 changes nothing", R"({"ec":3,"values":{"level":20}})", 12, 12, 300, 4, 5, 6},
      {"ec that is no number changes nothing", R"({"ec":"0","values":{"level":20}})", 12, 12, 300, 4, 5, 6},
      {"values missing", R"({"ec":0})", 12, 12, 300, 4, 5, 6},
      {"values not an object", R"({"ec":0,"values":"{\"level\":20}"})", 12, 12, 300, 4, 5, 6},
      {"an empty reply", "", 12, 12, 300, 4, 5, 6},
      {"not JSON", "<html>busy</html>", 12, 12, 300, 4, 5, 6},
      {"JSON that is no object", R"([{"values":{"level":20}}])", 12, 12, 300, 4, 5, 6},
      {"cut off", R"({"ec":0,"values":{"level":20)", 12, 12, 300, 4, 5, 6},
      // A hostile server's nesting is refused, not followed off the stack.
      {"arrays nested 140000 deep", std::string(140000, '['), 12, 12, 300, 4, 5, 6},
      {"objects nested 200000 deep", [] {
         // Each turn opens another object under the very member the handler looks for, and none is
         // closed. The lambda is called on the spot, as the string constructor used above repeats
         // a single character only.
         std::string text;
         for (int i = 0; i < 200000; ++i) text += R"({"values":)";
         return text;
       }(), 12, 12, 300, 4, 5, 6},
  };
  for (const Row& row : rows) {
    // Puts the starting values back, as a level or balance taken by one row would change what
    // counts as higher in the next.
    device(12, 300, 4, 5, 6);
    download(row.reply);
    EXPECT_EQ(data().GetLevelOfCurrent(), row.level) << row.what;
    EXPECT_EQ(data().getTotalCoin(), row.coins) << row.what;
    EXPECT_EQ(data().getToolNum(1), row.b1) << row.what;
    EXPECT_EQ(data().getToolNum(2), row.b2) << row.what;
    EXPECT_EQ(data().getToolNum(3), row.b3) << row.what;
    // What was taken is stored and flushed.
    EXPECT_FALSE(store().hasHeldWrites()) << row.what;
    // The checks above read the running game. Those below read what a new launch finds, so a value
    // changed in memory alone would fail here.
    restartProcess();
    EXPECT_EQ(data().GetLevelOfCurrent(), row.level) << row.what;
    // Read by its key straight from the store. No row expects -1, so a missing key cannot pass.
    EXPECT_EQ(store().getInteger("m_TopLevel1", -1), row.top) << row.what;
    EXPECT_EQ(data().getTotalCoin(), row.coins) << row.what;
    EXPECT_EQ(data().getToolNum(2), row.b2) << row.what;
  }
}

TEST_F(ProgressSyncTest, AFailedExchangeChangesNothing) {
  device(12, 300, 4, 5, 6);
  data().UpdatePlayerIdData(0);
  // Ends the request with a failure in place of a reply. It is the first request of this test,
  // hence index 0.
  transport().fail(0);
  EXPECT_EQ(data().GetLevelOfCurrent(), 12);
  EXPECT_EQ(data().getTotalCoin(), 300);
}

TEST_F(ProgressSyncTest, TheUploadReplyChangesNothingWhateverItSays) {
  device(12, 300, 4, 5, 6);
  // The first reply would raise both values if it were read like a download, since 40 beats 12 and
  // 900 beats 300. The device is set up once before the loop, so a change made by one of these
  // replies would most likely still show in the checks after it.
  for (const std::string reply : {R"({"ec":0,"values":{"level":40,"coin":900}})", "{\"ec\":9}", "[1]", "", "x"}) {
    std::size_t index = transport().count();
    data().UpdatePlayerIdData(1);
    transport().reply(index, reply);
  }
  EXPECT_EQ(data().GetLevelOfCurrent(), 12);
  EXPECT_EQ(data().getTotalCoin(), 300);
  // Also rules out that a reply left a write waiting for the next flush.
  EXPECT_FALSE(store().hasHeldWrites());
}

// A reply target the sender must keep alive until its reply arrives.
class CountingTarget : public engine::Ref {
 public:
  void onReply(engine::HttpClient*, const engine::HttpResponse* response) {
    ++replies;
    // Keeps the text of the latest reply, which is empty when the exchange failed.
    text = HttpHelper::translateDataToSrting(response);
  }
  int replies = 0;
  std::string text;
};

TEST_F(ProgressSyncTest, TheSenderHoldsItsTargetUntilTheReplyAndDeliversItOnce) {
  // A new target starts with one reference, which belongs to the test.
  auto* target = new CountingTarget();
  HttpHelper::RegisterHttpMsgEncryped(target, &CountingTarget::onReply, AccountServerUrl, R"({"action":"x"})",
                                      engine::HttpMethod::Post, true, false);
  // The second reference is the sender's. It keeps the target alive while the request is under
  // way, even if its owner lets go in the meantime.
  EXPECT_EQ(target->referenceCount(), 2);
  EXPECT_EQ(transport().request(0).body, R"({"action":"x"})");
  transport().reply(0, "pong", 500);  // the HTTP status is not looked at
  EXPECT_EQ(target->replies, 1);
  EXPECT_EQ(target->text, "pong");
  // The sender gives its reference back once the reply is delivered. If it did not, the release
  // below would leave the target in memory for good.
  EXPECT_EQ(target->referenceCount(), 1);
  target->release();

  // Without a target the reply is dropped.
  HttpHelper::RegisterHttpMsgEncryped(nullptr, nullptr, AccountServerUrl, "{}", engine::HttpMethod::Post);
  // Index 1, because the request with the target was number 0. There is neither an object nor a
  // method to call here, so the sender has to notice that before delivering.
  EXPECT_NO_THROW(transport().reply(1, "dropped"));
}

TEST_F(ProgressSyncTest, TheReplyTextIsEmptyWithoutASuccessfulResponse) {
  engine::HttpResponse failed;
  // The failed response has a body on purpose: the empty result must come from the missing
  // success, not from a lack of text. It relies on succeeded being false by default.
  failed.body = "partial";
  engine::HttpResponse ok;
  ok.succeeded = true;
  ok.body = "{\"ec\":0}";
  EXPECT_EQ(HttpHelper::translateDataToSrting(nullptr), "");
  EXPECT_EQ(HttpHelper::translateDataToSrting(&failed), "");
  EXPECT_EQ(HttpHelper::translateDataToSrting(&ok), "{\"ec\":0}");
}

}  // namespace

namespace {

// The game's own transport: the engine's shared client, set up for the account server.
TEST_F(ProgressSyncTest, TheEngineTransportSetsTheSharedClientUpAndReportsAFailureOnce) {
  // Passing null takes the test transport out, so the request below goes through the engine's
  // client and a real connection attempt.
  setAccountTransport(nullptr);
  auto* target = new CountingTarget();
  // Nothing listens on port 1 of this machine: the connection is refused.
  HttpHelper::RegisterHttpMsgEncryped(target, &CountingTarget::onReply, "http://127.0.0.1:1/api/v1", "{}",
                                      engine::HttpMethod::Post);
  engine::HttpClient& client = engine::httpClient();
  // The settings live on the shared client, so they can be read back right after the request was
  // handed over, before it has finished.
  EXPECT_EQ(client.connectTimeout(), 5);
  EXPECT_EQ(client.readTimeout(), 5);
  EXPECT_EQ(client.deadline(), AccountDeadlineSeconds);
  EXPECT_EQ(client.maxReplyBytes(), AccountReplyLimitBytes);
  EXPECT_EQ(client.certificateAuthority(), AccountServerCertificateAuthority);
  // Waits at most 500 times 10 ms, about five seconds, and stops at the first reply. Finished
  // requests reach their target through deliverFinished, so sleeping alone would not bring the
  // reply.
  for (int wait = 0; wait < 500 && target->replies == 0; ++wait) {
    client.deliverFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One more delivery after the first reply: a failure reported twice would raise the count to 2.
  client.deliverFinished();
  EXPECT_EQ(target->replies, 1);
  EXPECT_EQ(target->text, "");
  EXPECT_EQ(target->referenceCount(), 1);
  target->release();
  // Comes last, when the client has already given its reference to the target back.
  engine::shutdownHttpClient();
}

}  // namespace
