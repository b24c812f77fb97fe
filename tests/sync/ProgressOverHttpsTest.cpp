// The progress sync of the game against the account server: registration,
// upload, sign-in elsewhere and the rules by which a download is taken over.
#include <optional>
#include <string>
#include <vector>

#include "RequestBody.h"
#include "SyncFixture.h"
#include "app/GlobalData.h"

namespace {

using sync_test::PlayerProgress;
using sync_test::SyncFixture;

class ProgressOverHttpsTest : public SyncFixture {
 protected:
  // What a device has lasting: its progress as a restarted game loads it, and
  // its best level ever.
  PlayerProgress storedProgress(int* topLevel = nullptr) {
    restartProcess();
    if (topLevel) *topLevel = store().getInteger("m_TopLevel1", -1);
    return deviceProgress();
  }
};

TEST_F(ProgressOverHttpsTest, ARegistrationUploadsTheDeviceAndASignInOnAnotherDeviceTakesItOver) {
  // The first device plays without an account, then registers: the
  // registration popup stores the new id and uploads.
  loadDevice({20, 800, 3, 0, 9}, 0);
  int playerId = registerAccount("mira", "pw 1");
  data().SetPlayerID(playerId);
  upload();
  EXPECT_EQ(heldProgressText(playerId),
            R"({"level":20,"coin":800,"GameBooster1":3,"GameBooster2":0,"GameBooster3":9})");

  // A second device, further behind, signs in: the sign-in popup stores the id
  // and downloads.
  loadDevice({5, 100, 1, 1, 1}, 0);
  sync_test::PopupReading signIn = send(server_test::loginBody("mira", "pw 1", requestTime()));
  ASSERT_EQ(signIn.ec, 0) << signIn.text;
  EXPECT_EQ(signIn.playerId, playerId);
  data().SetPlayerID(signIn.playerId);
  download();

  EXPECT_EQ(deviceProgress(), (PlayerProgress{20, 800, 3, 0, 9}));
  EXPECT_FALSE(store().hasHeldWrites());
  int topLevel = 0;
  EXPECT_EQ(storedProgress(&topLevel), (PlayerProgress{20, 800, 3, 0, 9}));
  EXPECT_EQ(topLevel, 20);
  EXPECT_EQ(data().GetPlayerID(), playerId);
}

TEST_F(ProgressOverHttpsTest, ADownloadTakesOverWhatItsRulesAllow) {
  struct Row {
    std::string what;
    std::optional<PlayerProgress> uploaded;  // by another device of the account; none: never uploaded
    PlayerProgress device;
    PlayerProgress after;
  };
  const std::vector<Row> rows = {
      {"a higher level and a higher balance are taken", PlayerProgress{30, 900, 4, 5, 6}, {12, 300, 4, 5, 6},
       {30, 900, 4, 5, 6}},
      {"a lower level and balance are kept, boosters replaced up and down", PlayerProgress{7, 200, 9, 0, 2},
       {12, 300, 4, 5, 6}, {12, 300, 9, 0, 2}},
      {"an equal level is kept", PlayerProgress{12, 301, 4, 5, 6}, {12, 300, 4, 5, 6}, {12, 301, 4, 5, 6}},
      {"negative booster counts become 0", PlayerProgress{12, 300, -1, -7, 3}, {12, 300, 4, 5, 6},
       {12, 300, 0, 0, 3}},
      {"a level past 10999 and a balance past 999999 are ignored", PlayerProgress{11000, 1000000, 4, 5, 6},
       {12, 300, 4, 5, 6}, {12, 300, 4, 5, 6}},
      {"level 10999 and balance 999999 are taken", PlayerProgress{10999, 999999, 4, 5, 6}, {12, 300, 4, 5, 6},
       {10999, 999999, 4, 5, 6}},
      {"an account that never uploaded changes nothing", std::nullopt, {12, 300, 4, 5, 6}, {12, 300, 4, 5, 6}},
  };
  int next = 0;
  for (const Row& row : rows) {
    int playerId = registerAccount("player" + std::to_string(++next), "pw");
    if (row.uploaded) {
      loadDevice(*row.uploaded, playerId);
      upload();
    }
    loadDevice(row.device, playerId);
    download();
    EXPECT_EQ(deviceProgress(), row.after) << row.what;
    int topLevel = 0;
    EXPECT_EQ(storedProgress(&topLevel), row.after) << row.what;
    EXPECT_EQ(topLevel, row.after.level) << row.what;
  }
  // Every exchange was answered, and with success.
  for (const std::string& line : server().logLines())
    EXPECT_NE(line.find(" ec=0"), std::string::npos) << line;
}

}  // namespace
