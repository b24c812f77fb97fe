#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/HttpClient.h"
#include "LoopbackServer.h"
#include "support/EngineFixture.h"

namespace {

class HttpFrameDeliveryTest : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    engine::shutdownHttpClient();
    EngineFixture::TearDown();
  }
};

TEST_F(HttpFrameDeliveryTest, TheSharedClientsRepliesArriveWithTheNextFrameAndOnlyThen) {
  platform_tests::LoopbackServer server;
  int replies = 0;
  std::string body;
  engine::HttpRequest request;
  request.url = server.url("/hello");
  request.method = engine::HttpMethod::Get;
  request.onReply = [&](engine::HttpClient&, const engine::HttpResponse& response) {
    ++replies;
    body = response.body;
  };
  engine::httpClient().send(std::move(request));
  // Give the worker time to finish without running a frame: nothing is delivered yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(replies, 0);
  frames(1);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(body, "hello");
  frames(3);
  EXPECT_EQ(replies, 1);
  engine::shutdownHttpClient();  // before the server goes, so no kept-alive connection holds it
}

}  // namespace
