// The delete-account popup: a warning first, then the server asked to
// delete the signed-in player and, once it has, this device's data cleared;
// without an account the device's data is cleared at once.
#include <gtest/gtest.h>

#include "AccountFixture.h"
#include "account/DeleteAccountLayer.h"
#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"

namespace account_test {
namespace {

using engine::Vec2;

const Vec2 kClose{400, 290};
const Vec2 kDelete{125, 100};
const Vec2 kCancel{295, 100};

class DeleteAccountLayerTest : public AccountFixture {
 protected:
  // A device with progress, stars, scores and settings, signed in as playerId.
  void device(int playerId) {
    loadDevice({23, 480, 1, 2, 3}, playerId);
    for (auto [key, value] : std::vector<std::pair<std::string, int>>{
             {"Mode1_Level3_Star", 2}, {"Mode1_Level3_Score", 1200}, {"Mode1_Stars", 40}, {"User_Language", 2}})
      store().setInteger(key, value);
    store().flush();
    GlobalData::instance().LoadPlayerData();
  }
  DeleteAccountLayer* open() {
    title()->DeleteAccountCallFor(title());
    advance(0.3);
    auto* popup = keep(topPopup<DeleteAccountLayer>(title()));
    EXPECT_NE(popup, nullptr);
    return popup;
  }
};

TEST_F(DeleteAccountLayerTest, BuildsItsBoardWithThreeButtons) {
  audio().clear();
  DeleteAccountLayer* popup = open();
  EXPECT_EQ(popup->getOpacity(), 140);
  EXPECT_EQ(popup->getBoard()->getPictureName(), "DeleteAccount/DeleteAccount_Boad.png");
  EXPECT_EQ(popup->getBoard()->getTag(), DeleteAccountLayer::BoardTag);
  EXPECT_EQ(popup->getBoard()->getPosition(), Vec2(240, 500));
  const auto& buttons = popup->getButtonMenu()->getChildren();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->getPosition(), kClose);
  EXPECT_EQ(buttons[1]->getPosition(), kDelete);
  EXPECT_EQ(buttons[2]->getPosition(), kCancel);
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3", "Music/BoardSlide.mp3"}));
}

TEST_F(DeleteAccountLayerTest, TheSecondPressDeletesSignedInOrNot) {
  for (int playerId : {0, 5}) {
    SCOPED_TRACE(playerId);
    device(playerId);
    const std::size_t sentBefore = transport().count();
    DeleteAccountLayer* popup = open();
    tapOnBoard(popup, kDelete);
    EXPECT_EQ(tipOf(popup), "DeleteAccount/Delete_Txt_22.png");
    EXPECT_EQ(popup->getTip()->getPosition(), Vec2(210, 200));
    EXPECT_FLOAT_EQ(popup->getTip()->getScale(), 0.5f);
    EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 23);
    EXPECT_EQ(transport().count(), sentBefore);
    // The warning goes after 4.12 s; the next press still deletes.
    advance(4.2);
    EXPECT_EQ(tipOf(popup), "");

    clock().set(1767230000);
    audio().clear();
    tapOnBoard(popup, kDelete);
    if (playerId >= 1) {
      ASSERT_EQ(transport().count(), sentBefore + 1);
      const auto& sent = transport().sent().back();
      EXPECT_EQ(sent.request.body, R"({"action":"deletePlayer","playerid":5,"time":1767230000})");
      EXPECT_EQ(sent.request.url, AccountServerUrl);
      EXPECT_EQ(sent.request.method, engine::HttpMethod::Post);
      EXPECT_EQ(sent.request.target.get(), popup);
      // Nothing goes on the device until the server has confirmed; a press meanwhile sends nothing more.
      EXPECT_EQ(GlobalData::instance().GetPlayerID(), 5);
      EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 23);
      tapOnBoard(popup, kDelete);
      EXPECT_EQ(transport().count(), sentBefore + 1);
      audio().clear();
      transport().reply(sentBefore, R"({"ec":0})");
    } else {
      EXPECT_EQ(transport().count(), sentBefore);
    }
    // Only the highest unlocked level is left, at 1, and on disk.
    EXPECT_EQ(store().entries(), (std::map<std::string, int>{{"Mode1_Level", 1}}));
    EXPECT_FALSE(store().hasHeldWrites());
    EXPECT_EQ(GlobalData::instance().GetPlayerID(), 0);
    EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 1);
    EXPECT_EQ(audio().playedEffects(),
              playerId >= 1 ? std::vector<std::string>{} : std::vector<std::string>{"Music/buttonSub.mp3"});

    advance(0.25);
    EXPECT_EQ(popup->getParent(), title());
    advance(0.1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(audio().playedEffects().size(), playerId >= 1 ? 0u : 1u);
  }
}

// Whatever keeps the server from confirming, the device keeps the account and
// its progress, says so, and the next press tries again.
TEST_F(DeleteAccountLayerTest, WithoutTheServersConfirmationTheDeviceKeepsEverything) {
  struct Case {
    const char* what;
    bool fails;
    const char* body;
  };
  for (const Case& c : {Case{"server down", true, ""}, Case{"no such player", false, R"({"ec":-2})"},
                        Case{"not JSON", false, "<html>portal</html>"}, Case{"an empty body", false, ""}}) {
    SCOPED_TRACE(c.what);
    device(5);
    const auto before = store().entries();
    DeleteAccountLayer* popup = open();
    tapOnBoard(popup, kDelete);
    tapOnBoard(popup, kDelete);
    const std::size_t index = transport().count() - 1;
    if (c.fails)
      transport().fail(index);
    else
      transport().reply(index, c.body);
    EXPECT_EQ(tipOf(popup), "SignLayer/ts_txt9.png");
    EXPECT_EQ(store().entries(), before);
    EXPECT_EQ(GlobalData::instance().GetPlayerID(), 5);
    EXPECT_EQ(deviceProgress(), (testing_support::PlayerProgress{23, 480, 1, 2, 3}));
    advance(1);
    EXPECT_EQ(popup->getParent(), title());

    tapOnBoard(popup, kDelete);
    ASSERT_EQ(transport().count(), index + 2);
    transport().reply(index + 1, R"({"ec":0})");
    EXPECT_EQ(store().entries(), (std::map<std::string, int>{{"Mode1_Level", 1}}));
    advance(0.35);
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

// Closed while the server answers: a confirmation still clears the device, as
// the account is gone; the closed popup is left alone.
TEST_F(DeleteAccountLayerTest, AConfirmationAfterThePopupClosedStillClearsTheDevice) {
  device(5);
  DeleteAccountLayer* popup = open();
  tapOnBoard(popup, kDelete);
  tapOnBoard(popup, kDelete);
  tapOnBoard(popup, kClose);
  advance(0.35);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_EQ(GlobalData::instance().GetPlayerID(), 5);
  transport().reply(transport().count() - 1, R"({"ec":0})");
  EXPECT_EQ(GlobalData::instance().GetPlayerID(), 0);
  EXPECT_EQ(store().entries(), (std::map<std::string, int>{{"Mode1_Level", 1}}));
}

TEST_F(DeleteAccountLayerTest, NothingDeletedComesBackFromMemory) {
  device(5);
  DeleteAccountLayer* popup = open();
  tapOnBoard(popup, kDelete);
  tapOnBoard(popup, kDelete);
  transport().reply(transport().count() - 1, R"({"ec":0})");
  GlobalData& data = GlobalData::instance();
  EXPECT_EQ(deviceProgress(), (testing_support::PlayerProgress{1, 0, 0, 0, 0}));
  EXPECT_EQ(data.GetCurrentGroupStars(), 0);
  EXPECT_EQ(data.getUserLanguage(), -1);
  // The next coin won is the whole balance, in memory and on disk.
  data.setTotalCoin(10);
  EXPECT_EQ(store().getInteger("m_iQianBi", -1), 10);
  data.setToolNum(2, 1);
  EXPECT_EQ(store().getInteger("TOOLNUM_1", -1), -1);
  restartProcess();
  EXPECT_EQ(deviceProgress(), (testing_support::PlayerProgress{1, 10, 0, 1, 0}));
}

// The switches on the screen beneath keep their places until the next launch; the store keeps only the level.
TEST_F(DeleteAccountLayerTest, TheSoundSwitchesStayAsTheScreenShowsThemUntilTheNextLaunch) {
  device(0);
  GlobalData::instance().SetBackMusicFlag(false);
  DeleteAccountLayer* popup = open();
  tapOnBoard(popup, kDelete);
  tapOnBoard(popup, kDelete);
  EXPECT_FALSE(GlobalData::instance().GetBacakMusicFlagOfGame());
  EXPECT_TRUE(GlobalData::instance().GetSoundFlagOfGame());
  EXPECT_EQ(store().entries(), (std::map<std::string, int>{{"Mode1_Level", 1}}));
}

TEST_F(DeleteAccountLayerTest, CloseAndCancelChangeNothing) {
  for (Vec2 button : {kClose, kCancel}) {
    for (int presses : {0, 1}) {
      SCOPED_TRACE(testing::Message() << button.x << " after " << presses);
      device(5);
      const auto before = store().entries();
      DeleteAccountLayer* popup = open();
      for (int i = 0; i < presses; ++i) tapOnBoard(popup, kDelete);
      audio().clear();
      tapOnBoard(popup, button);
      EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3"}));
      advance(0.35);
      EXPECT_EQ(popup->getParent(), nullptr);
      EXPECT_EQ(store().entries(), before);
      EXPECT_EQ(GlobalData::instance().GetPlayerID(), 5);
      EXPECT_EQ(transport().count(), 0u);
    }
  }
}

}  // namespace
}  // namespace account_test
