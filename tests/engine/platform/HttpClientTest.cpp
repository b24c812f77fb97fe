/*
 * Exercises an HTTP client that fetches on a worker thread but hands over replies only when its
 * owner asks for them. A request goes in through send, and its handler runs inside deliverFinished
 * or shutdown on the calling thread. The tests talk to a small server on the same machine whose
 * paths echo, stall, trickle or never end, and they play the frame loop themselves by polling.
 * They also cover time and size limits, certificate checks, the lifetime of request targets and
 * the end of the worker thread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LoopbackServer.h"
#include "engine/platform/HttpClient.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using platform_tests::LoopbackServer;
using Clock = std::chrono::steady_clock;

HttpRequest request(std::string url, HttpMethod method = HttpMethod::Get, std::string body = {}) {
  HttpRequest made;
  made.url = std::move(url);
  made.method = method;
  made.body = std::move(body);
  return made;
}

// Every reply a test received, with the thread it arrived on.
struct Replies {
  std::vector<HttpResponse> received;
  std::vector<std::thread::id> threads;

  // Replaces whatever handler the request had. The new one captures this, so the object must stay
  // where it is until its last reply has been delivered or dropped.
  void send(HttpClient& client, HttpRequest request) {
    request.onReply = [this](HttpClient&, const HttpResponse& response) {
      received.push_back(response);
      threads.push_back(std::this_thread::get_id());
    };
    client.send(std::move(request));
  }

  // Plays the director: delivers once per "frame" until `count` replies arrived.
  double deliverUntil(HttpClient& client, std::size_t count, double seconds = 10) {
    auto start = Clock::now();
    // The count is the total received since this object was made, not the number of new replies.
    // On a time-out the loop simply ends, so callers check the size afterwards.
    while (received.size() < count && Clock::now() - start < std::chrono::duration<double>(seconds)) {
      client.deliverFinished();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // Sends one request and waits for its reply.
  HttpResponse fetch(HttpClient& client, HttpRequest request) {
    // Remembering the count lets fetch be used again on an object that already holds replies.
    std::size_t before = received.size();
    send(client, std::move(request));
    deliverUntil(client, before + 1);
    if (received.size() != before + 1) {
      // The ASSERT macros return without a value and cannot be used in a function that returns
      // one, so the failure is added by hand and an empty response goes back.
      ADD_FAILURE() << "no reply";
      return {};
    }
    return received.back();
  }
};

// Counts this process's threads by the name Linux keeps for each one in /proc, so it depends on
// the client naming its thread http-worker.
std::size_t workerThreads() {
  std::size_t count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    count += name == "http-worker" ? 1 : 0;
  }
  return count;
}

// A joined thread's entry can linger in /proc for a moment after the join returns.
std::size_t workerThreadsAfterJoin() {
  // Waits up to 100 * 10 ms, about one second, and then counts again, so a thread that really is
  // still running is reported.
  for (int i = 0; i < 100 && workerThreads() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return workerThreads();
}

// Reports its own destruction through a flag that lives outside it, so a test can tell when the
// last reference went. The flag must outlive the object.
class Tracked : public engine::Ref {
 public:
  explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
  ~Tracked() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST(HttpClient, PostsABodyAndDeliversEachReplyOnceOnTheDeliveringThread) {
  LoopbackServer server;
  HttpClient client;
  Replies replies;
  testing_support::LogCapture log;
  // Mixes multi-byte UTF-8, escaped quotes and markup, so a change of encoding or escaping on the
  // way would show in the echo.
  const std::string body = "{\"name\":\"Zo\xc3\xab \\\"quoted\\\" \xe6\xb0\xb4\",\"note\":\"it's <b>&amp;</b>\"}";

  HttpRequest post = request(server.url("/echo"), HttpMethod::Post, body);
  post.headers = {"Content-Type:application/json"};
  replies.send(client, post);
  for (int i = 0; i < 3; ++i)
    replies.send(client, request(server.url("/echo"), HttpMethod::Post, "reply " + std::to_string(i)));
  // Requests count as pending until they are delivered, not merely until they are fetched, so this
  // holds however fast the worker is.
  EXPECT_EQ(client.pending(), 4u);
  replies.deliverUntil(client, 4);
  ASSERT_EQ(replies.received.size(), 4u);
  // Further frames must find nothing, which shows that no reply is handed over twice.
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(client.deliverFinished(), 0u);
  EXPECT_EQ(replies.received.size(), 4u);
  EXPECT_EQ(client.pending(), 0u);

  std::vector<std::string> bodies;
  for (const HttpResponse& response : replies.received) {
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.error.empty());
    // Each response carries the request it answers, so replies can be matched whatever order they
    // come in.
    EXPECT_EQ(response.body, response.request.body);
    bodies.push_back(response.body);
  }
  // Sorting takes the order of arrival out of the comparison. The JSON body comes last because an
  // opening brace sorts after the letter r.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"reply 0", "reply 1", "reply 2", body}));
  for (std::thread::id thread : replies.threads) EXPECT_EQ(thread, std::this_thread::get_id());

  // A request that succeeds leaves the log to its sender.
  EXPECT_TRUE(log.lines().empty());
}

TEST(HttpClient, SendsTheHeadersItIsGiven) {
  LoopbackServer server;
  HttpClient client;
  Replies replies;
  HttpRequest post = request(server.url("/echo"), HttpMethod::Post, "{}");
  post.headers = {"Content-Type:application/json"};
  EXPECT_EQ(replies.fetch(client, post).body, "{}");
  // The header was given with no space after its colon, and the server must still read the plain
  // value.
  EXPECT_EQ(server.lastContentType(), "application/json");
}

TEST(HttpClient, ReportsStatusRefusalAndTimeOutEachAsOneReply) {
  LoopbackServer server;
  HttpClient client;
  client.setReadTimeout(1);
  Replies replies;

  // A whole reply arrived: a success whatever its status says.
  HttpResponse missing = replies.fetch(client, request(server.url("/missing")));
  EXPECT_TRUE(missing.succeeded);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "missing");

  // Nothing listens on this port, so no HTTP reply exists: the status stays 0 and only the error
  // text says what happened.
  HttpResponse refused =
      replies.fetch(client, request("http://127.0.0.1:" + std::to_string(platform_tests::closedPort()) + "/api"));
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_FALSE(refused.error.empty());

  // Addresses other than http and https are never fetched.
  HttpResponse file = replies.fetch(client, request("file:///etc/hostname"));
  EXPECT_FALSE(file.succeeded);
  EXPECT_TRUE(file.body.empty());

  replies.send(client, request(server.url("/slow")));
  // Delivery must return at once while a request is still under way, or it would hold up the frame
  // that calls it.
  EXPECT_EQ(client.deliverFinished(), 0u);
  // Three replies have already been collected, so the slow one is the fourth.
  double waited = replies.deliverUntil(client, 4);
  ASSERT_EQ(replies.received.size(), 4u);
  EXPECT_FALSE(replies.received[3].succeeded);
  EXPECT_FALSE(replies.received[3].error.empty());
  // The lower bound sits a little under the 1 s time-out to allow for timer slack; it shows that
  // the client did wait and did not fail early.
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 4.0);
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(client.deliverFinished(), 0u);
  EXPECT_EQ(replies.received.size(), 4u);
}

// The bytes of the request itself must not keep a stalled reply alive past the time-out.
TEST(HttpClient, AStalledReplyToARequestWithABodyTimesOutOnTime) {
  LoopbackServer server;
  HttpClient client;
  client.setReadTimeout(1);
  Replies replies;
  // The server stalls after receiving 2000 bytes, so traffic has flowed in one direction before
  // the wait for the reply begins.
  replies.send(client, request(server.url("/slow"), HttpMethod::Post, std::string(2000, 'x')));
  double waited = replies.deliverUntil(client, 1);
  ASSERT_EQ(replies.received.size(), 1u);
  EXPECT_FALSE(replies.received[0].succeeded);
  // The text is checked as well, since another kind of failure would also leave succeeded false.
  EXPECT_NE(replies.received[0].error.find("timed out"), std::string::npos) << replies.received[0].error;
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 2.5);
}

// A server that never finishes its reply, fast or slow, costs at most the size
// limit in memory and the deadline in time, and the failure says which in one line.
TEST(HttpClient, AReplyPastItsSizeOrItsDeadlineFailsWithOneLogLine) {
  LoopbackServer server;
  HttpClient client;
  client.setDeadline(1);
  client.setMaxReplyBytes(1000);
  Replies replies;
  struct Case {
    const char* path;
    bool succeeds;
    const char* error;
    double atLeast, below;
  };
  // The limit is inclusive: 1000 bytes pass and 1001 fail. The endless reply must run into the
  // size limit well before the 1 s deadline, while the trickling one stays small and has to be
  // ended by the deadline.
  for (const Case& c : std::vector<Case>{{"/sized?bytes=1000", true, "", 0, 1},
                                         {"/sized?bytes=1001", false, "longer than 1000 bytes", 0, 1},
                                         {"/endless", false, "longer than 1000 bytes", 0, 1},
                                         {"/trickle", false, "within 1 s", 0.9, 2.5}}) {
    SCOPED_TRACE(c.path);
    testing_support::LogCapture log;
    auto started = Clock::now();
    HttpResponse response = replies.fetch(client, request(server.url(c.path)));
    double waited = std::chrono::duration<double>(Clock::now() - started).count();
    EXPECT_EQ(response.succeeded, c.succeeds);
    EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
    // A failed reply hands over no body, not even the part that had arrived before the limit.
    EXPECT_EQ(response.body.size(), c.succeeds ? 1000u : 0u);
    EXPECT_GE(waited, c.atLeast);
    EXPECT_LT(waited, c.below);
    EXPECT_EQ(log.lines().size(), c.succeeds ? 0u : 1u);
    // The single log line has to name the address, so that a failure can be traced to its request.
    EXPECT_EQ(log.count(server.url(c.path)), c.succeeds ? 0u : 1u);
  }
}

// A sign-in reply asks for the player's progress from inside its handler.
TEST(HttpClient, AHandlerMaySendTheNextRequest) {
  LoopbackServer server;
  HttpClient client;
  Replies replies;
  HttpRequest first = request(server.url("/echo"), HttpMethod::Post, "login");
  // Runs inside deliverFinished, so the client has to accept a new request while it is still
  // handing over replies.
  first.onReply = [&](HttpClient& from, const HttpResponse& response) {
    EXPECT_EQ(&from, &client);
    EXPECT_EQ(response.body, "login");
    replies.send(from, request(server.url("/echo"), HttpMethod::Post, "progress"));
  };
  client.send(first);
  // The first reply goes to the handler above and is not stored in replies, so one entry means
  // that the second request has been answered.
  replies.deliverUntil(client, 1);
  ASSERT_EQ(replies.received.size(), 1u);
  EXPECT_EQ(replies.received[0].body, "progress");
  EXPECT_EQ(client.pending(), 0u);
}

TEST(HttpClient, KeepsTheTargetAliveUntilItsReplyIsDelivered) {
  LoopbackServer server;
  HttpClient client;
  bool destroyed = false;
  auto* target = new Tracked(&destroyed);
  bool aliveInHandler = false;
  bool delivered = false;

  HttpRequest get = request(server.url("/hello"));
  // The request takes its own hold on the target, beside the one that came with new.
  get.target = target;
  get.onReply = [&](HttpClient&, const HttpResponse& response) {
    // Checked inside the handler, because that is the moment when the target is needed; by the end
    // of the test it is meant to be gone.
    aliveInHandler = !destroyed && response.request.target.get() == target;
    delivered = true;
  };
  client.send(std::move(get));
  target->release();  // the sender's own hold goes at once
  EXPECT_FALSE(destroyed);

  auto start = Clock::now();
  // Polls by hand because the handler here belongs to the test and does not add to a Replies
  // object.
  while (!delivered && Clock::now() - start < std::chrono::seconds(10)) {
    client.deliverFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(aliveInHandler);
  // The request held the last reference, so delivering the reply must also have freed the target.
  EXPECT_TRUE(destroyed);
}

TEST(HttpClient, TrustsOnlyTheConfiguredAuthorityAndChecksTheHostName) {
  testing_support::TempDir folder;
  platform_tests::TestCertificates certificates(folder.path());
  LoopbackServer loopback(certificates.loopback, certificates.loopbackKey);
  LoopbackServer otherHost(certificates.otherHost, certificates.otherHostKey);

  struct Case {
    const char* name;
    LoopbackServer* server;
    std::string authority;
    bool accepted;
  };
  // The last case keeps the authority of the first and changes only the server, so the
  // certificate's host name is what must get it refused.
  const Case cases[] = {
      {"own authority", &loopback, certificates.authority.string(), true},
      {"system authorities", &loopback, "", false},
      {"certificate for another host", &otherHost, certificates.authority.string(), false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new client for each case keeps settings and open connections from carrying over.
    HttpClient client;
    client.setCertificateAuthority(test.authority);
    Replies replies;
    HttpResponse reply = replies.fetch(client, request(test.server->url("/hello")));
    EXPECT_EQ(reply.succeeded, test.accepted) << reply.error;
    EXPECT_EQ(reply.body, test.accepted ? "hello" : "");
  }
}

TEST(HttpClient, ShutdownFailsWhatIsInFlightDeliversEveryReplyAndStopsItsThread) {
  LoopbackServer server;
  // The counts below are only meaningful if no earlier client has left a worker running.
  EXPECT_EQ(workerThreads(), 0u);
  // Declared outside the client's scope so that it outlives the client, whose handlers write into
  // it.
  Replies replies;
  {
    HttpClient client;
    EXPECT_TRUE(replies.fetch(client, request(server.url("/hello"))).succeeded);
    replies.send(client, request(server.url("/slow")));
    // The second request is served by the thread already there, so a client has one worker rather
    // than one for each request.
    EXPECT_EQ(workerThreads(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let it connect and wait

    auto start = Clock::now();
    client.shutdown();
    // Shutdown has to break off the stalled transfer instead of waiting for its time-out.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
    // deliverFinished was not called for the slow request, so its reply must have been delivered
    // by shutdown itself.
    ASSERT_EQ(replies.received.size(), 2u);
    EXPECT_FALSE(replies.received[1].succeeded);
    EXPECT_EQ(replies.received[1].error, "client shut down");
    EXPECT_EQ(workerThreadsAfterJoin(), 0u);

    // After shutdown a request fails, delivered by the next frame.
    replies.send(client, request(server.url("/hello")));
    // Even a request that is bound to fail does not call its handler from within send; the reply
    // waits for the next delivery.
    EXPECT_EQ(replies.received.size(), 2u);
    EXPECT_EQ(client.deliverFinished(), 1u);
    ASSERT_EQ(replies.received.size(), 3u);
    EXPECT_FALSE(replies.received[2].succeeded);
  }
  // Destroying the client after that late request must not leave a thread behind either.
  EXPECT_EQ(workerThreadsAfterJoin(), 0u);
}

// Unlike shutdown, destruction runs no handlers, since what they refer to may already be gone. It
// still has to let go of the targets.
TEST(HttpClient, DestroyingTheClientDropsUndeliveredRepliesAndReleasesTheirTargets) {
  LoopbackServer server;
  bool destroyed = false;
  bool called = false;
  {
    HttpClient client;
    auto* target = new Tracked(&destroyed);
    HttpRequest slow = request(server.url("/slow"));
    slow.target = target;
    slow.onReply = [&](HttpClient&, const HttpResponse&) { called = true; };
    client.send(std::move(slow));
    // From here only the request inside the client keeps the target alive, so its destruction
    // shows that the request was dropped.
    target->release();
  }
  EXPECT_FALSE(called);
  EXPECT_TRUE(destroyed);
}

TEST(HttpClient, TheSharedClientHasTheGamesTimeOutsAndShutsDownCleanly) {
  EXPECT_EQ(engine::httpClient().connectTimeout(), 5);
  EXPECT_EQ(engine::httpClient().readTimeout(), 5);
  EXPECT_EQ(engine::httpClient().deadline(), 15);
  // 1u << 20 is 1048576 bytes.
  EXPECT_EQ(engine::httpClient().maxReplyBytes(), 1u << 20);
  EXPECT_TRUE(engine::httpClient().certificateAuthority().empty());
  // Changed from the default of 5 so that the check near the end can tell a new client from this
  // one.
  engine::httpClient().setReadTimeout(2);
  bool delivered = false;
  HttpRequest refused = request("http://127.0.0.1:" + std::to_string(platform_tests::closedPort()) + "/");
  refused.onReply = [&](HttpClient&, const HttpResponse&) { delivered = true; };
  engine::httpClient().send(refused);
  EXPECT_EQ(workerThreads(), 1u);
  engine::shutdownHttpClient();
  // The test never calls deliverFinished, so the shutdown has to hand over this reply before the
  // client goes away.
  EXPECT_TRUE(delivered);
  EXPECT_EQ(workerThreadsAfterJoin(), 0u);
  EXPECT_EQ(engine::httpClient().readTimeout(), 5);  // a fresh client after shutdown
  // The check above brought a new shared client into being, so that one is shut down as well.
  engine::shutdownHttpClient();
}

}  // namespace
