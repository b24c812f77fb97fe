/*
 * Posts damaged, oversized and misdirected requests to a running TestServer and checks the refusal
 * each one gets. The first test sends a table of bodies to one server holding one account, then
 * logs in, downloads and reads the log to show that they left no trace. The second builds register
 * bodies of an exact size around the 64 KiB limit. The third uses the HTTP client directly,
 * because method and address have to vary there.
 */
#include <gtest/gtest.h>

#include <string>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;
using namespace std::string_literals;

TEST(MalformedRequests, AreRefusedWithANonZeroCodeAndChangeNothing) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");

  // The body is a std::string so that it can carry zero bytes and bytes that are not UTF-8; the
  // label is printed when a case fails.
  struct Case {
    const char* what;
    std::string body;
    int expected;
  };
  // Many cases are ann's good login with one thing altered, so they would answer kOk if the
  // alteration were overlooked. Two expect kUnknownAction instead: their bodies are well formed
  // and only the action name is not known, and Login shows that names are matched by case. 1LL <<
  // 32 is 4294967296, one more than an unsigned 32-bit number can hold. The s suffix on the last
  // name keeps all five characters; a plain literal would end at its zero byte.
  const Case cases[] = {
      {"empty body", "", ec::kMalformedRequest},
      {"not JSON", "hello", ec::kMalformedRequest},
      {"cut short", R"({"action":"login","account":"ann")", ec::kMalformedRequest},
      {"text after the object", loginBody("ann", "secret1") + "x", ec::kMalformedRequest},
      {"two objects", loginBody("ann", "secret1") + loginBody("ann", "secret1"),
       ec::kMalformedRequest},
      {"an array", "[" + loginBody("ann", "secret1") + "]", ec::kMalformedRequest},
      {"a string", R"("login")", ec::kMalformedRequest},
      {"a number", "7", ec::kMalformedRequest},
      {"no action", R"({"account":"ann","password":"secret1","time":1})", ec::kMalformedRequest},
      {"action not a string", R"({"action":7,"account":"ann","password":"secret1","time":1})",
       ec::kMalformedRequest},
      {"unknown action", RequestBody("dropEverything").finish(), ec::kUnknownAction},
      {"action in another case", RequestBody("Login").text("account", "ann").text("password", "secret1").finish(),
       ec::kUnknownAction},
      {"member missing", RequestBody("login").text("account", "ann").finish(), ec::kMalformedRequest},
      {"no time", RequestBody("login").text("account", "ann").text("password", "secret1").finishWithoutTime(),
       ec::kMalformedRequest},
      {"member added",
       RequestBody("login").text("account", "ann").text("password", "secret1").text("admin", "1").finish(),
       ec::kMalformedRequest},
      {"members out of order",
       RequestBody("login").text("password", "secret1").text("account", "ann").finish(),
       ec::kMalformedRequest},
      {"time not last",
       R"({"action":"login","time":1,"account":"ann","password":"secret1"})", ec::kMalformedRequest},
      {"action not first",
       R"({"account":"ann","action":"login","password":"secret1","time":1})", ec::kMalformedRequest},
      {"member twice",
       R"({"action":"login","account":"ann","account":"ann","password":"secret1","time":1})",
       ec::kMalformedRequest},
      {"account a number", R"({"action":"login","account":1,"password":"secret1","time":1})",
       ec::kMalformedRequest},
      {"password null", R"({"action":"login","account":"ann","password":null,"time":1})",
       ec::kMalformedRequest},
      {"time a string", R"({"action":"login","account":"ann","password":"secret1","time":"1"})",
       ec::kMalformedRequest},
      {"time beyond 32 bits", RequestBody("login").text("account", "ann").text("password", "secret1").finish(1LL << 32),
       ec::kMalformedRequest},
      {"playerid a string", R"({"action":"deletePlayer","playerid":"1","time":1})",
       ec::kMalformedRequest},
      {"playerid a fraction", R"({"action":"deletePlayer","playerid":1.0,"time":1})",
       ec::kMalformedRequest},
      {"values as an object rather than its text",
       R"({"action":"setPlayerGameData","playerid":1,"values":{"level":40},"time":1})",
       ec::kMalformedRequest},
      {"types as an array rather than its text",
       R"({"action":"getPlayerGameData","playerid":1,"types":["level"],"time":1})",
       ec::kMalformedRequest},
      {"language a number",
       R"({"action":"register","account":"x","password":"y","language":0,"time":1})",
       ec::kMalformedRequest},
      {"not UTF-8", "{\"action\":\"register\",\"account\":\"\xff\xfe\",\"password\":\"y\",\"language\":\"0\",\"time\":1}",
       ec::kMalformedRequest},
      {"empty account name", registerBody("", "secret"), ec::kMalformedRequest},
      {"empty password", registerBody("carl", ""), ec::kMalformedRequest},
      {"empty new password", resetPasswordBody("ann", "secret1", ""), ec::kMalformedRequest},
      {"zero byte in the name", registerBody("ann\0x"s, "secret"), ec::kMalformedRequest},
  };
  for (const auto& c : cases) {
    auto reply = server.post(c.body);
    EXPECT_EQ(code(reply), c.expected) << c.what;
    // A refusal carries its code and nothing else. A reply that is not an object counts as 0
    // members, which fails the check without asking RapidJSON for members it does not have.
    EXPECT_EQ(reply.IsObject() ? reply.MemberCount() : 0u, 1u) << c.what;
  }

  // Nothing was created, deleted or changed on the way.
  EXPECT_EQ(server.code(loginBody("ann", "secret1")), ec::kOk);
  // These two names come from refused register bodies, x from the one with a numeric language. Any
  // other answer would mean that an account had been made in spite of the refusal.
  EXPECT_EQ(server.code(loginBody("x", "y")), ec::kUnknownAccount);
  EXPECT_EQ(server.code(loginBody("carl", "")), ec::kUnknownAccount);
  // A level of 40 was among the refused uploads, so the empty object shows that none of it was
  // kept for ann.
  auto download = server.post(downloadBody(id));
  EXPECT_EQ(download["values"].MemberCount(), 0u);

  // The log names known actions only; text from the body is never written out.
  for (const auto& line : server.logLines()) {
    EXPECT_EQ(line.find("dropEverything"), std::string::npos) << line;
    // The search minds case, so log lines for the accepted lowercase login do not trip it.
    EXPECT_EQ(line.find("Login"), std::string::npos) << line;
  }
}

// A register body of exactly `size` bytes, its length made up by the password.
std::string registerBodyOfSize(const std::string& account, std::size_t size) {
  // Everything but the password is measured first, then one p is added for each byte still wanted,
  // as p needs no escape in JSON. For the account fits the frame takes 85 bytes, so 65536 needs
  // 65451 of them. The size must not be below the frame, or the unsigned subtraction wraps round.
  std::size_t frame = registerBody(account, "").size();
  return registerBody(account, std::string(size - frame, 'p'));
}

TEST(MalformedRequests, BodiesOverTheLimitAreRefusedBeforeParsing) {
  TestServer server;  // the default limit, 64 KiB
  const std::size_t limit = 64 * 1024;

  // A body of exactly the limit must still pass, which pins the comparison to "more than" rather
  // than "at least".
  std::string atLimit = registerBodyOfSize("fits", limit);
  ASSERT_EQ(atLimit.size(), limit);
  EXPECT_EQ(server.code(atLimit), ec::kOk);

  // One byte over is the nearest refusal, and four times the limit is well past it.
  std::string overLimit = registerBodyOfSize("too-big", limit + 1);
  EXPECT_EQ(server.code(overLimit), ec::kBodyTooLarge);
  EXPECT_EQ(server.code(registerBodyOfSize("far-too-big", 4 * limit)), ec::kBodyTooLarge);
  // The password here is not the one that was sent, so the check rests on the account being
  // unknown, not on a failed login.
  EXPECT_EQ(server.code(loginBody("too-big", "p")), ec::kUnknownAccount) << "never registered";

  // The server goes on serving.
  EXPECT_EQ(server.code(loginBody("fits", std::string(limit - registerBody("fits", "").size(), 'p'))),
            ec::kOk);
}

TEST(MalformedRequests, OtherAddressesAndMethodsGetAFailureReplyToo) {
  TestServer server;
  auto client = server.client();
  auto get = client->Get(kApiPath);
  // The result is empty when no reply arrived at all, so it has to be checked before the body is
  // read through it.
  ASSERT_TRUE(get);
  EXPECT_EQ(get->body, R"({"ec":-1})");
  // The body is a complete login, which leaves the address as the only thing out of place.
  auto elsewhere = client->Post("/api/v2", loginBody("ann", "x"), "application/json");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->body, R"({"ec":-1})");
}

}  // namespace
}  // namespace server_test
