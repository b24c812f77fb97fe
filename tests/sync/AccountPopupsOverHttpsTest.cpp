// The account popups against the account server over loopback HTTPS: an
// account registered through the registration popup on one device, signed
// into through the sign-in popup on another, whose progress then arrives.
#include <string>

#include "RequestBody.h"
#include "SyncFixture.h"
#include "account/AccountButtonOwner.h"
#include "account/DeleteAccountLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "account/SignRegisterLayer.h"
#include "app/GlobalData.h"
#include "engine/core/TextInput.h"
#include "engine/media/Sprite.h"

namespace {

using sync_test::PlayerProgress;
using sync_test::SyncFixture;

// The title screen's account button, as far as these popups need it.
class AccountTitle : public engine::Layer, public AccountButtonOwner {
 public:
  static AccountTitle* create() { return engine::create<AccountTitle>(); }
  void ChenJiuCallFor(engine::Node*) override {
    engine::Node* popup = nullptr;
    if (GlobalData::instance().GetPlayerID() < 1)
      popup = SignInLayer::create();
    else
      popup = SignOutLayer::create();
    if (popup) addChild(popup, 3, 800);
  }
};

template <class Popup>
Popup* popupOn(engine::Node* parent) {
  for (engine::Node* child : parent->getChildren())
    if (auto* found = dynamic_cast<Popup*>(child)) return found;
  return nullptr;
}

class AccountPopupsOverHttpsTest : public SyncFixture {
 protected:
  void SetUp() override {
    SyncFixture::SetUp();
    if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
    engine::TextInput::instance().reset();
  }
  void TearDown() override {
    engine::TextInput::instance().reset();
    SyncFixture::TearDown();
  }
  // A fresh title on a device with this progress and no account.
  AccountTitle* device(const PlayerProgress& progress) {
    if (title) title->removeFromParent();
    loadDevice(progress, 0);
    title = AccountTitle::create();
    scene()->addChild(title);
    return title;
  }
  void tapOnBoard(AccountBoardLayer* popup, engine::Vec2 point) {
    engine::Vec2 at = popup->getBoard()->convertToWorldSpace(point);
    tap(at.x, at.y);
  }
  void typeInto(SignFamilyLayer* popup, int box, const std::string& text) {
    engine::Vec2 at = popup->getInputBox(box)->convertToWorldSpace({20, 20});
    tap(at.x, at.y);
    engine::TextInput::instance().queueText(text);
    frames(1);
  }
  bool tipIs(AccountBoardLayer* popup, const std::string& picture) {
    return popup->getTip() && popup->getTip()->getPictureName() == picture;
  }

  AccountTitle* title = nullptr;
};

TEST_F(AccountPopupsOverHttpsTest, RegisterOnOneDeviceSignInOnAnotherAndTheProgressArrives) {
  const std::string account = "mira \xC3\xAB";
  const std::string password = "pw \"1\"";

  device({20, 800, 3, 0, 9})->ChenJiuCallFor(nullptr);
  SignInLayer* signIn = popupOn<SignInLayer>(title);
  ASSERT_NE(signIn, nullptr);
  advance(0.3);
  tapOnBoard(signIn, {140, 110});
  auto* registration = popupOn<SignRegisterLayer>(signIn);
  ASSERT_NE(registration, nullptr);
  advance(0.3);
  typeInto(registration, 0, account);
  typeInto(registration, 1, password);
  typeInto(registration, 2, password);
  tapOnBoard(registration, {210, 70});
  ASSERT_TRUE(playUntil(3, [&] { return tipIs(registration, "SignLayer/Signin_Txt_8.png"); }));
  const int playerId = data().GetPlayerID();
  EXPECT_GE(playerId, 1);
  // The upload that followed reaches the server.
  ASSERT_TRUE(playUntilReplied());
  EXPECT_EQ(heldProgressText(playerId),
            R"({"level":20,"coin":800,"GameBooster1":3,"GameBooster2":0,"GameBooster3":9})");

  // The same name again is taken.
  device({1, 0, 0, 0, 0})->ChenJiuCallFor(nullptr);
  signIn = popupOn<SignInLayer>(title);
  advance(0.3);
  tapOnBoard(signIn, {140, 110});
  registration = popupOn<SignRegisterLayer>(signIn);
  advance(0.3);
  for (int box : {0, 1, 2}) typeInto(registration, box, box == 0 ? account : "x");
  tapOnBoard(registration, {210, 70});
  ASSERT_TRUE(playUntil(3, [&] { return tipIs(registration, "SignLayer/ts_txt10.png"); }));
  registration->removeFromParent();

  // A wrong password, then the right one, on the second device.
  typeInto(signIn, 0, account);
  typeInto(signIn, 1, "pw");
  tapOnBoard(signIn, {310, 110});
  ASSERT_TRUE(playUntil(3, [&] { return tipIs(signIn, "SignLayer/Signin_Txt_2.png"); }));
  typeInto(signIn, 1, " \"1\"");  // the rest of it
  ASSERT_EQ(signIn->getPasswordField()->getString(), password);
  tapOnBoard(signIn, {310, 110});
  ASSERT_TRUE(playUntil(3, [&] { return tipIs(signIn, "SignLayer/Signin_Txt_6.png"); }));
  EXPECT_EQ(data().GetPlayerID(), playerId);

  // The download arrives, and the popup hands over to the sign-out popup.
  ASSERT_TRUE(playUntil(3, [&] { return popupOn<SignOutLayer>(title) != nullptr; }));
  ASSERT_TRUE(playUntilReplied());
  EXPECT_EQ(deviceProgress(), (PlayerProgress{20, 800, 3, 0, 9}));
  restartProcess();
  EXPECT_EQ(deviceProgress(), (PlayerProgress{20, 800, 3, 0, 9}));
  EXPECT_EQ(data().GetPlayerID(), playerId);
}

// The account goes from the device only once the server has deleted it: with
// the server down the device keeps it and can try again later.
TEST_F(AccountPopupsOverHttpsTest, DeletionWaitsForTheServerAndKeepsTheAccountWhileItIsDown) {
  const PlayerProgress progress{20, 800, 3, 0, 9};
  auto deleteTwice = [this] {
    auto* popup = DeleteAccountLayer::create();
    title->addChild(popup, 3, 800);
    advance(0.3);
    tapOnBoard(popup, {125, 100});
    tapOnBoard(popup, {125, 100});
    return popup;
  };

  device(progress);
  int playerId = registerAccount("gone", "pw 1");
  data().SetPlayerID(playerId);
  deleteTwice();
  ASSERT_TRUE(playUntil(3, [&] { return data().GetPlayerID() == 0; }));
  EXPECT_EQ(deviceProgress(), (PlayerProgress{1, 0, 0, 0, 0}));
  EXPECT_EQ(send(server_test::loginBody("gone", "pw 1", requestTime())).ec, -2);

  device(progress);
  playerId = registerAccount("mira", "pw 1");
  data().SetPlayerID(playerId);
  stopServer();
  DeleteAccountLayer* popup = deleteTwice();
  ASSERT_TRUE(playUntil(7, [&] { return !popup->isWaitingForServer(); }));
  EXPECT_TRUE(tipIs(popup, "SignLayer/ts_txt9.png"));
  EXPECT_EQ(data().GetPlayerID(), playerId);
  restartProcess();
  EXPECT_EQ(deviceProgress(), progress);
  EXPECT_EQ(data().GetPlayerID(), playerId);
}

}  // namespace
