#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "TestServer.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "support/AppFixture.h"

class GlobalData;

namespace sync_test {

using testing_support::PlayerProgress;

// "https://127.0.0.1:PORT/api/v1"
std::string accountUrl(int port);

// A reply target as the account popups are: counts the replies it is given
// and keeps the last one as the popups read it.
class ReplyCatcher : public engine::Ref {
 public:
  static engine::RefPtr<ReplyCatcher> make();
  void GetRewardResult(engine::HttpClient* client, const engine::HttpResponse* response);

  int replies = 0;
  bool succeeded = false;
  std::string text;   // HttpHelper::translateDataToSrting: empty unless a whole reply came
  std::string error;  // why the exchange failed
  std::chrono::steady_clock::time_point arrival;
};

// What an account popup reads from a reply: nothing more when the text is
// empty; else whether it parses, then "ec" (0 when missing) and "playerid"
// (0 when missing). wellFormed also asks for an object whose "ec" and
// "playerid", where present, are integers, the only shape the popups define.
struct PopupReading {
  bool delivered = false;
  std::string text;
  bool parses = false;
  bool wellFormed = false;
  int ec = 0;
  int playerId = 0;
};
PopupReading readLikeAPopup(const ReplyCatcher& catcher);

// The game with its real account client, pointed at a stand-in of its own:
// the account server on a free loopback port with fresh certificates and a
// fresh database, its authority trusted. Frames run in step with the wall
// clock, since the server answers in real time.
class SyncFixture : public testing_support::AppFixture {
 protected:
  static constexpr double kReplySeconds = 3;

  void SetUp() override;
  void TearDown() override;

  GlobalData& data();
  server_test::TestServer& server() { return *server_; }
  // Takes the stand-in down; the game keeps sending to its address.
  void stopServer();

  // Runs frames, each when its time comes on the wall clock, until done holds
  // or the seconds are up; tells whether done held.
  bool playUntil(double seconds, const std::function<bool()>& done);
  // Until every request sent has had its reply delivered.
  bool playUntilReplied(double seconds = kReplySeconds);

  // Sends body through HttpHelper as an account popup does, to the account
  // server's address, and plays until its reply has been delivered.
  PopupReading send(const std::string& body);
  // GlobalData's download or upload, played until its reply has been handled.
  void download();
  void upload();

  // A new account on the stand-in, through the game's client, as the
  // registration popup makes it; its player id.
  int registerAccount(const std::string& account, const std::string& password);
  // The progress the stand-in holds for a player, asked by the test's own client.
  std::string heldProgressText(int playerId);
  // The current time as the popups write it in "time".
  static std::int64_t requestTime();

 private:
  std::unique_ptr<server_test::TestServer> server_;
};

}  // namespace sync_test
