/*
 * Tests the account requests from end to end: register, log in, change a password, ask for a
 * forgotten one and delete. Each test starts its own TestServer, so accounts, ids and log lines
 * begin afresh and the tests can run in any order. Requests built by the body helpers are posted,
 * and the result code in the reply is checked together with what a later login shows, since a
 * right code alone would not prove that the stored account changed or stayed as it was.
 */
#include <gtest/gtest.h>

#include "RequestBody.h"
#include "TestServer.h"
#include "server/ResultCodes.h"

namespace server_test {
namespace {

using namespace account_server;

TEST(AccountActions, RegistrationGivesEachNewNameItsOwnIdAndRefusesATakenOne) {
  TestServer server;
  auto reply = server.post(registerBody("ann", "secret1"));
  ASSERT_EQ(code(reply), ec::kOk);
  ASSERT_TRUE(reply["playerid"].IsInt());
  int ann = reply["playerid"].GetInt();
  EXPECT_GT(ann, 0);

  // Names are taken as typed: case and spaces make another account.
  int upper = server.registerPlayer("Ann", "secret1");
  int spaced = server.registerPlayer("ann ", "secret1");
  EXPECT_GT(upper, 0);
  EXPECT_GT(spaced, 0);
  EXPECT_NE(upper, ann);
  EXPECT_NE(spaced, ann);
  EXPECT_NE(spaced, upper);

  // A different password is sent on purpose: the name alone must decide the refusal, and the login
  // below would fail if this password had replaced the first.
  auto taken = server.post(registerBody("ann", "other"));
  EXPECT_EQ(code(taken), ec::kAccountTaken);
  EXPECT_FALSE(taken.HasMember("playerid"));
  // The refused registration left the first owner's password alone.
  EXPECT_EQ(server.code(loginBody("ann", "secret1")), ec::kOk);
}

TEST(AccountActions, LoginAnswersThePlayerIdOnlyForTheRightPassword) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");

  auto reply = server.post(loginBody("ann", "secret1"));
  ASSERT_EQ(code(reply), ec::kOk);
  EXPECT_EQ(reply["playerid"].GetInt(), id);

  struct Case {
    const char* account;
    const char* password;
    int expected;
  };
  const Case cases[] = {
      {"ann", "secret2", ec::kWrongPassword},
      {"ann", "secret", ec::kWrongPassword},
      {"ann", "secret1 ", ec::kWrongPassword},
      {"ann", "", ec::kWrongPassword},
      {"anne", "secret1", ec::kUnknownAccount},
      {"ANN", "secret1", ec::kUnknownAccount},
  };
  // The wrong passwords include a shortened one and one with a trailing space, so a comparison by
  // prefix or after trimming would be caught. A longer name and another case must count as unknown
  // accounts, not as near matches. No refusal may carry a player id.
  for (const auto& c : cases) {
    auto refused = server.post(loginBody(c.account, c.password));
    EXPECT_EQ(code(refused), c.expected) << c.account << " / " << c.password;
    EXPECT_FALSE(refused.HasMember("playerid")) << c.account << " / " << c.password;
  }
}

TEST(AccountActions, PasswordChangeNeedsTheCurrentPasswordAndReplacesIt) {
  TestServer server;
  int id = server.registerPlayer("ann", "old-pw");

  // Both refusals come before the real change, so the login after them can show that the old
  // password still works.
  EXPECT_EQ(server.code(resetPasswordBody("ann", "wrong", "new-pw")), ec::kWrongPassword);
  EXPECT_EQ(server.code(resetPasswordBody("nobody", "old-pw", "new-pw")), ec::kUnknownAccount);
  EXPECT_EQ(server.code(loginBody("ann", "old-pw")), ec::kOk) << "a refused change changed nothing";

  EXPECT_EQ(server.code(resetPasswordBody("ann", "old-pw", "new-pw")), ec::kOk);
  EXPECT_EQ(server.code(loginBody("ann", "old-pw")), ec::kWrongPassword);
  auto login = server.post(loginBody("ann", "new-pw"));
  ASSERT_EQ(code(login), ec::kOk);
  EXPECT_EQ(login["playerid"].GetInt(), id);
  // The old password must be dead for changing as well as for logging in.
  EXPECT_EQ(server.code(resetPasswordBody("ann", "old-pw", "third-pw")), ec::kWrongPassword);

  // The game sends a new password equal to the current one unchanged.
  EXPECT_EQ(server.code(resetPasswordBody("ann", "new-pw", "new-pw")), ec::kOk);
  EXPECT_EQ(server.code(loginBody("ann", "new-pw")), ec::kOk);
}

TEST(AccountActions, ForgottenPasswordIsOnlyNotedAndNeverAnswered) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");

  EXPECT_EQ(server.code(retrievePasswordBody("nobody")), ec::kUnknownAccount);
  auto reply = server.post(retrievePasswordBody("ann"));
  EXPECT_EQ(code(reply), ec::kOk);
  EXPECT_EQ(reply.MemberCount(), 1u) << "the reply carries the result code alone";
  EXPECT_EQ(server.code(loginBody("ann", "secret1")), ec::kOk) << "the password stays as it was";

  auto log = server.logLines();
  // One line for each request so far: the registration, the two retrievals and the login. The
  // retrievals are therefore entries 1 and 2, and only the one for a known account names a player.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "action=retrievePassword ec=-2");
  EXPECT_EQ(log[2], "action=retrievePassword ec=0 (password reset requested for player " +
                        std::to_string(id) + ")");
}

TEST(AccountActions, DeletionRemovesTheAccountAndItsIdIsNeverHandedOutAgain) {
  TestServer server;
  int first = server.registerPlayer("ann", "secret1");
  int second = server.registerPlayer("bob", "secret2");

  EXPECT_EQ(server.code(deletePlayerBody(second)), ec::kOk);
  EXPECT_EQ(server.code(loginBody("bob", "secret2")), ec::kUnknownAccount);
  // Deleting again finds nothing, and a download by the old id is refused in the same way, so the
  // id is dead for every request tried here.
  EXPECT_EQ(server.code(deletePlayerBody(second)), ec::kUnknownAccount);
  EXPECT_EQ(server.code(downloadBody(second)), ec::kUnknownAccount);
  for (int missing : {0, -1, 999}) {
    EXPECT_EQ(server.code(deletePlayerBody(missing)), ec::kUnknownAccount) << missing;
  }
  EXPECT_EQ(server.code(loginBody("ann", "secret1")), ec::kOk) << "other accounts stay";

  // A device that still holds the deleted id must never reach a new account by it.
  int again = server.registerPlayer("bob", "secret3");
  // The deleted account held the latest id, which is the telling case. With ids 1 and 2, a server
  // that took the highest remaining id plus one would hand out 2 again, and this check would fail.
  EXPECT_GT(again, second);
  EXPECT_GT(again, first);
}

TEST(AccountActions, EachRequestLogsOneLineWithItsActionAndResultCode) {
  TestServer server;
  int id = server.registerPlayer("ann", "secret1");
  // The replies are ignored here; the requests are sent only for the lines they leave in the log.
  server.code(loginBody("ann", "nope"));
  server.code(loginBody("zed", "nope"));
  server.code(deletePlayerBody(id));
  std::string player = "(player " + std::to_string(id) + ")";
  // Comparing the whole list also fixes the order and rules out extra lines. The two failed logins
  // name no player, even though the first used an existing account.
  EXPECT_EQ(server.logLines(), (std::vector<std::string>{
                                   "action=register ec=0 " + player,
                                   "action=login ec=-3",
                                   "action=login ec=-2",
                                   "action=deletePlayer ec=0 " + player,
                               }));
}

}  // namespace
}  // namespace server_test
