/*
 * Tests that requests arriving together neither mix up accounts nor lose writes. Two tests use
 * atOnce to release a group of threads at the same moment, let each thread record its own outcome,
 * and check the outcomes after all have been joined. The third hands the work to the load runner
 * and checks its totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <set>
#include <thread>
#include <vector>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/load/AccountLoad.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;

constexpr int kClients = 24;

// Runs body(i) on kClients threads released together, so their requests overlap.
template <typename Body>
void atOnce(Body body) {
  // The latch opens only when kClients threads have arrived, so the loop must start exactly that
  // many or the rest would wait forever.
  std::latch start(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // The index is copied because the loop goes on changing it; the latch and body can be
    // references, since every thread is joined before this function returns.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      body(i);
    });
  }
  for (auto& thread : threads) thread.join();
}

TEST(Concurrency, ClientsAtOnceEachKeepTheirOwnAccountAndProgress) {
  TestServer server;
  struct Result {
    int playerId = 0;
    int loggedInAs = 0;
    int changeCode = TestServer::kNoCode;
    ProgressValues downloaded;
  };
  // Sized before the threads start, so each writes to its own element without a lock and nothing
  // moves.
  std::vector<Result> results(kClients);

  atOnce([&](int i) {
    std::string account = "player-" + std::to_string(i);
    Result& result = results[i];
    result.playerId = server.registerPlayer(account, "pw-" + std::to_string(i));
    // The values differ by client, so a mix-up shows: client 3 uploads level 103, coin 3000 and
    // GameBooster1 3. The later comparison also expects them back in this order.
    const ProgressValues mine{{"level", 100 + i}, {"coin", 1000 * i}, {"GameBooster1", i}};
    EXPECT_EQ(server.code(uploadBody(result.playerId, mine)), ec::kOk);
    auto reply = server.post(downloadBody(result.playerId));
    if (code(reply) == ec::kOk && reply["values"].IsObject()) {
      for (const auto& member : reply["values"].GetObject()) {
        result.downloaded.emplace_back(member.name.GetString(), member.value.GetInt());
      }
    }
    result.changeCode = server.code(resetPasswordBody(account, "pw-" + std::to_string(i), "new"));
    auto login = server.post(loginBody(account, "new"));
    result.loggedInAs = code(login) == ec::kOk ? login["playerid"].GetInt() : 0;
  });

  std::set<int> ids;
  for (int i = 0; i < kClients; ++i) {
    const Result& result = results[i];
    ids.insert(result.playerId);
    EXPECT_EQ(result.downloaded,
              (ProgressValues{{"level", 100 + i}, {"coin", 1000 * i}, {"GameBooster1", i}}))
        << i;
    EXPECT_EQ(result.changeCode, ec::kOk) << i;
    EXPECT_EQ(result.loggedInAs, result.playerId) << i;
  }
  // Shared ids would collapse in the set and make it smaller than kClients.
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients));
  EXPECT_EQ(ids.count(0), 0u);
  // Each client sends five requests: register, upload, download, password change and login, which
  // makes 120 lines for 24 clients.
  EXPECT_EQ(server.logLines().size(), static_cast<std::size_t>(5 * kClients)) << "one line each";
}

// The game's crowd: every reply inside the game's 5 s, and every acknowledged upload read back.
TEST(Concurrency, TwoHundredPlayersAtOnceAreAllAnsweredInTimeAndLoseNoWrite) {
  TestServer server;
  account_load::LoadSettings load;
  load.port = server.port();
  load.caFile = server.caFile();
  load.clients = 200;
  load.rounds = 2;
  account_load::LoadResult result = account_load::runLoad(load);
  SCOPED_TRACE(account_load::describe(load, result));
  // That is 200 * 7 + 200 = 1600 requests.
  EXPECT_EQ(result.requests, 200u * (1 + 3 * 2) + 200u) << "with the final read-back";
  EXPECT_EQ(result.inTime, result.requests);
  EXPECT_EQ(result.unanswered, 0u);
  EXPECT_EQ(result.writesLost, 0u);
  // A busy answer is allowed under this load, but any other refusal would leave the sum short.
  EXPECT_EQ(result.succeeded + result.busy, result.requests);
}

TEST(Concurrency, OneNameRegisteredAtOnceFromManyClientsGoesToOne) {
  TestServer server;
  std::vector<int> codes(kClients);
  atOnce([&](int i) { codes[i] = server.code(registerBody("same", "pw-" + std::to_string(i))); });

  EXPECT_EQ(std::count(codes.begin(), codes.end(), ec::kOk), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), ec::kAccountTaken), kClients - 1);
  // Position in codes is the client's number, so it also gives the password that must have been
  // stored.
  int winner = static_cast<int>(std::find(codes.begin(), codes.end(), ec::kOk) - codes.begin());
  EXPECT_EQ(server.code(loginBody("same", "pw-" + std::to_string(winner))), ec::kOk);
}

}  // namespace
}  // namespace server_test
