// Clients that attack the server rather than use it: bodies without a length
// that never end, nesting meant to run the parser off its stack, and slow or
// idle connections meant to hold it. Each is refused or cut off, and the server
// keeps answering everyone else.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "RawTlsClient.h"
#include "RequestBody.h"
#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string codeBody(int code) { return "{\"ec\":" + std::to_string(code) + "}"; }

// Sends a whole raw request on a connection of its own and returns the reply's body.
std::string rawExchange(const TestServer& server, const std::string& request) {
  RawTlsClient client(server.port(), server.caFile());
  if (!client.connectTcp() || !client.handshake()) return "no connection";
  client.send(request);
  return replyBody(client.readUntilClosed());
}

TEST(HostileClients, AChunkedBodyIsCutAtTheLimitAndRefused) {
  TestServer server;  // 64 KiB
  struct Case {
    const char* what;
    std::string request;
    int code;
  };
  const std::string huge = loginBody(std::string(100 * 1024, 'a'), "p");
  const std::vector<Case> cases{
      {"a chunked body over the limit", chunkedPost(huge), ec::kBodyTooLarge},
      {"a chunked body of nesting", chunkedPost(std::string(150000, '[')), ec::kBodyTooLarge},
      {"a length over the limit", postWithLength(huge), ec::kBodyTooLarge},
      {"a chunked body within the limit", chunkedPost(loginBody("nobody", "p")), ec::kUnknownAccount},
  };
  for (const Case& c : cases) EXPECT_EQ(rawExchange(server, c.request), codeBody(c.code)) << c.what;

  // A body that never ends is cut off at the limit: the server answers and
  // hangs up long before the client is done.
  RawTlsClient endless(server.port(), server.caFile());
  ASSERT_TRUE(endless.connectTcp() && endless.handshake());
  endless.send("POST /api/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
  std::size_t sent = 0;
  const std::string chunk = "4000\r\n" + std::string(0x4000, 'a') + "\r\n";
  while (sent < (64u << 20) && endless.send(chunk) && !endless.closedByServer(0ms)) sent += 0x4000;
  EXPECT_LT(sent, 8u << 20);

  EXPECT_EQ(server.code(loginBody("nobody", "p")), ec::kUnknownAccount) << "still serving";
}

TEST(HostileClients, NestingWithoutEndIsRefusedAndTheServerLives) {
  TestServer server(1 << 20);  // room for the nesting to reach the parser
  for (const std::string& body : {std::string(150000, '['), std::string(600000, '{'),
                                  [] {
                                    std::string text;
                                    for (int i = 0; i < 100000; ++i) text += R"({"a":)";
                                    return text;
                                  }()}) {
    EXPECT_EQ(rawExchange(server, chunkedPost(body)), codeBody(ec::kMalformedRequest));
    EXPECT_EQ(rawExchange(server, postWithLength(body)), codeBody(ec::kMalformedRequest));
  }
  EXPECT_EQ(server.code(loginBody("nobody", "p")), ec::kUnknownAccount) << "still serving";
}

// Connections that say nothing, or a byte at a time, cost the others nothing.
TEST(HostileClients, SlowAndIdleConnectionsDoNotDelayANormalRequest) {
  TestServer server;
  std::vector<std::unique_ptr<RawTlsClient>> idle, slow;
  for (int i = 0; i < 40; ++i) {
    idle.push_back(std::make_unique<RawTlsClient>(server.port(), server.caFile()));
    ASSERT_TRUE(idle.back()->connectTcp());
  }
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<RawTlsClient>(server.port(), server.caFile()));
    ASSERT_TRUE(slow.back()->connectTcp() && slow.back()->handshake());
  }
  std::atomic<bool> done = false;
  std::thread trickle([&] {
    const std::string request = postWithLength(loginBody("nobody", "p"));
    for (std::size_t at = 0; !done && at < request.size(); ++at) {
      for (auto& client : slow) client->send(request.substr(at, 1));
      std::this_thread::sleep_for(200ms);
    }
  });
  std::this_thread::sleep_for(300ms);
  for (int i = 0; i < 5; ++i) {
    auto started = Clock::now();
    EXPECT_EQ(server.code(loginBody("nobody", "p")), ec::kUnknownAccount);
    EXPECT_LT(Clock::now() - started, 1s) << "request " << i;
  }
  done = true;
  trickle.join();
}

TEST(HostileClients, StalledAndEndlessRequestsAreClosedAtTheirTimeOuts) {
  TestServer server([](ServerSettings& settings) {
    settings.readTimeout = 300ms;
    settings.requestTimeout = 1s;
    settings.idleTimeout = 300ms;
  });
  RawTlsClient silent(server.port(), server.caFile());
  ASSERT_TRUE(silent.connectTcp());
  RawTlsClient trickling(server.port(), server.caFile());
  ASSERT_TRUE(trickling.connectTcp() && trickling.handshake());
  RawTlsClient keptAlive(server.port(), server.caFile());
  ASSERT_TRUE(keptAlive.connectTcp() && keptAlive.handshake());
  keptAlive.send(postWithLength(loginBody("nobody", "p"), true));

  auto started = Clock::now();
  const std::string request = postWithLength(loginBody("nobody", "p"));
  bool trickleCut = false;
  for (std::size_t at = 0; at < request.size() && Clock::now() - started < 3s; ++at) {
    if (!trickling.send(request.substr(at, 1)) || trickling.closedByServer(100ms)) {
      trickleCut = true;
      break;
    }
  }
  auto trickleTime = Clock::now() - started;
  EXPECT_TRUE(trickleCut);
  EXPECT_GE(trickleTime, 900ms);
  EXPECT_LT(trickleTime, 2s);
  EXPECT_TRUE(silent.closedByServer(1s));
  // The kept-alive connection had its answer, then was let go when it idled.
  EXPECT_NE(keptAlive.readUntilClosed(2s).find(codeBody(ec::kUnknownAccount)), std::string::npos);
}

TEST(HostileClients, AtTheConnectionCapTheLongestWaitingIsLetGo) {
  TestServer server([](ServerSettings& settings) { settings.maxConnections = 8; });
  std::vector<std::unique_ptr<RawTlsClient>> idle;
  for (int i = 0; i < 20; ++i) {
    idle.push_back(std::make_unique<RawTlsClient>(server.port(), server.caFile()));
    ASSERT_TRUE(idle.back()->connectTcp());
    std::this_thread::sleep_for(5ms);
  }
  auto started = Clock::now();
  EXPECT_EQ(server.code(loginBody("nobody", "p")), ec::kUnknownAccount);
  EXPECT_LT(Clock::now() - started, 1s);
  EXPECT_TRUE(idle.front()->closedByServer(1s));
}

}  // namespace
}  // namespace server_test
