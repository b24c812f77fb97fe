// The account popups' requests, written as they write them and sent through
// the game's sender, against the account server. The server refuses a request
// whose members are not exactly its action's, in order, so every answer other
// than -1 also shows that the bodies are the ones it expects.
#include <string>
#include <vector>

#include "RequestBody.h"
#include "SyncFixture.h"
#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "support/LogCapture.h"

namespace {

using namespace server_test;
using sync_test::PlayerProgress;
using sync_test::PopupReading;
using sync_test::SyncFixture;

using AccountRequestsTest = SyncFixture;

TEST_F(AccountRequestsTest, EachActionGetsTheAnswerItsPopupReads) {
  const int t = static_cast<int>(requestTime());
  int playerId = registerAccount("mira", "pw 1");

  // Comments name the message each popup shows for that code.
  struct Row {
    std::string what;
    std::string body;
    int ec;
    bool answersThePlayerId;
  };
  const std::vector<Row> rows = {
      {"register: a taken name (ts_txt10)", registerBody("mira", "other", t), -3, false},
      {"login: right password", loginBody("mira", "pw 1", t), 0, true},
      {"login: wrong password (Signin_Txt_2)", loginBody("mira", "pw 2", t), -3, false},
      {"login: the password in another case", loginBody("mira", "PW 1", t), -3, false},
      {"login: unknown account (Signin_Txt_1)", loginBody("nobody", "pw 1", t), -2, false},
      {"login: the name in another case is another account", loginBody("Mira", "pw 1", t), -2, false},
      {"password change: wrong current password (Signin_Txt_2)", resetPasswordBody("mira", "nope", "pw 2", t), -3,
       false},
      {"password change: unknown account (Signin_Txt_1)", resetPasswordBody("nobody", "pw 1", "pw 2", t), -2, false},
      {"password change (Signin_Txt_8)", resetPasswordBody("mira", "pw 1", "pw 2", t), 0, false},
      {"login: the old password no longer works", loginBody("mira", "pw 1", t), -3, false},
      {"login: the new one does, same player", loginBody("mira", "pw 2", t), 0, true},
      {"password change to the same password", resetPasswordBody("mira", "pw 2", "pw 2", t), 0, false},
      {"forgotten password: known account (Signin_Txt_8)", retrievePasswordBody("mira", t), 0, false},
      {"forgotten password: unknown account (Signin_Txt_1)", retrievePasswordBody("nobody", t), -2, false},
  };
  for (const Row& row : rows) {
    PopupReading reply = send(row.body);
    ASSERT_TRUE(reply.delivered) << row.what;
    EXPECT_TRUE(reply.wellFormed) << row.what << ": " << reply.text;
    EXPECT_EQ(reply.ec, row.ec) << row.what << ": " << reply.text;
    if (row.answersThePlayerId) {
      EXPECT_EQ(reply.playerId, playerId) << row.what;
    }
  }
  // Nothing of it touched the device.
  EXPECT_EQ(data().GetPlayerID(), 0);
  EXPECT_FALSE(store().hasHeldWrites());
}

TEST_F(AccountRequestsTest, NamesAndPasswordsTravelAsTyped) {
  const int t = static_cast<int>(requestTime());
  const std::string account = "Zo\xC3\xAB \"the\" \\fox/ ";  // quotes, a backslash, UTF-8, a trailing space
  const std::string password = " \xE2\x98\x83\tsp\xC3\xA4ter ";
  int playerId = registerAccount(account, password);
  {
    // Through the real client too, one log line per request: the sender's, naming the address only.
    testing_support::LogCapture log;
    EXPECT_EQ(send(loginBody(account, password, t)).playerId, playerId);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"HttpHelper: request to " + std::string(AccountServerUrl)}));
  }
  EXPECT_EQ(send(loginBody(account, password.substr(0, password.size() - 1), t)).ec, -3);  // no trimming
  EXPECT_EQ(send(loginBody(account.substr(0, account.size() - 1), password, t)).ec, -2);
}

TEST_F(AccountRequestsTest, ADeletedAccountIsGoneForSignInAndProgress) {
  loadDevice({20, 800, 3, 0, 9}, 0);
  int playerId = registerAccount("mira", "pw 1");
  data().SetPlayerID(playerId);
  upload();

  EXPECT_EQ(send(deletePlayerBody(playerId, requestTime())).ec, 0);
  EXPECT_EQ(send(loginBody("mira", "pw 1", requestTime())).ec, -2);

  // A device still holding the id downloads nothing and uploads in vain.
  loadDevice({3, 10, 0, 0, 0}, playerId);
  download();
  upload();
  EXPECT_EQ(deviceProgress(), (PlayerProgress{3, 10, 0, 0, 0}));
  std::vector<std::string> log = server().logLines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].rfind("action=getPlayerGameData ec=-2", 0), 0u) << log[log.size() - 2];
  EXPECT_EQ(log.back().rfind("action=setPlayerGameData ec=-2", 0), 0u) << log.back();
  EXPECT_EQ(heldProgressText(playerId), "no values");

  // The name is free again; the id is not handed out again.
  int again = registerAccount("mira", "pw 3");
  EXPECT_NE(again, playerId);
  EXPECT_GE(again, 1);
}

}  // namespace
