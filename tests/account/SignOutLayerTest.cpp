// The sign-out popup: it shows the stored player id, and two presses of its
// button forget the id on this device only.
#include <gtest/gtest.h>

#include "AccountFixture.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"

namespace account_test {
namespace {

using engine::Vec2;
using testing_support::PlayerProgress;

const Vec2 kClose{400, 290};
const Vec2 kSignOut{210, 100};

// Each test starts with player 4711 signed in and with saved progress, so a sign-out has both an
// id to forget and data that it must leave alone.
class SignOutLayerTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    loadDevice(kProgress, 4711);
    // The score and the star count give the comparison of the whole store something to lose
    // besides the progress values.
    store().setInteger("Mode1_Level3_Score", 1200);
    store().setInteger("Mode1_Level3_Star", 2);
    // Flushing here means that a write still held back later in a test comes from the popup and
    // not from this preparation.
    store().flush();
  }
  SignOutLayer* open() {
    auto* popup = openFromTitle<SignOutLayer>();
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  const PlayerProgress kProgress{23, 480, 1, 2, 3};
};

TEST_F(SignOutLayerTest, ShowsTheStoredPlayerIdOnItsBoard) {
  audio().clear();
  SignOutLayer* popup = open();
  EXPECT_EQ(popup->getOpacity(), 140);
  EXPECT_EQ(popup->getBoard()->getPictureName(), "SignLayer/Signout_Board.png");
  EXPECT_EQ(popup->getBoard()->getPosition(), Vec2(240, 500));
  engine::Label* id = popup->getPlayerIdLabel();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->getString(), "4711");
  EXPECT_FALSE(id->isBitmapFont());
  EXPECT_FLOAT_EQ(id->getScale(), 1.5f);
  EXPECT_EQ(id->getColor(), (engine::Color3B{126, 126, 126}));
  EXPECT_EQ(id->getPosition(), Vec2(250, 215));
  const auto& buttons = popup->getButtonMenu()->getChildren();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->getPosition(), kClose);
  EXPECT_EQ(buttons[1]->getPosition(), kSignOut);
  EXPECT_FLOAT_EQ(buttons[1]->getScale(), 1.1f);
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3", "Music/BoardSlide.mp3"}));
}

TEST_F(SignOutLayerTest, TheSecondPressForgetsThePlayerIdAndNothingElse) {
  SignOutLayer* popup = open();
  // This snapshot still holds the id 4711. It is compared with the store after the sign-out.
  const auto before = store().entries();
  tapOnBoard(popup, kSignOut);
  EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_11.png");
  EXPECT_EQ(popup->getTip()->getPosition(), Vec2(210, 170));
  // The first press only asks for confirmation; the id is untouched until the second.
  EXPECT_EQ(GlobalData::instance().GetPlayerID(), 4711);
  // The message goes after 2.62 s; the popup stays confirmed.
  advance(2.7);
  EXPECT_EQ(tipOf(popup), "");

  audio().clear();
  tapOnBoard(popup, kSignOut);
  EXPECT_EQ(GlobalData::instance().GetPlayerID(), 0);
  EXPECT_EQ(store().getInteger("PlayerId", -1), 0);
  // The cleared id is written out at once and does not wait for a later flush.
  EXPECT_FALSE(store().hasHeldWrites());
  auto after = store().entries();
  // Putting the old id back into the copy makes it equal to the snapshot only if no other entry
  // was changed, added or removed.
  after["PlayerId"] = 4711;
  EXPECT_EQ(after, before);
  EXPECT_EQ(deviceProgress(), kProgress);
  // Signing out is local: the server is sent nothing.
  EXPECT_EQ(transport().count(), 0u);
  // The log was cleared just before the tap, so this single press accounts for both button sounds.
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3", "Music/buttonSub.mp3"}));

  // It closes 1 s later, through the shrink.
  advance(1.25);
  EXPECT_EQ(popup->getParent(), title());
  advance(0.1);
  EXPECT_EQ(popup->getParent(), nullptr);
  // With the id at 0 the title opens the sign-in popup again.
  title()->ChenJiuCallFor(title());
  EXPECT_NE(topPopup<SignInLayer>(title()), nullptr);
}

TEST_F(SignOutLayerTest, TheCloseButtonKeepsThePlayer) {
  // With one press the popup has already asked for confirmation; closing it then must still keep
  // the player. Each round opens a new popup, whose press count starts at 0.
  for (int presses : {0, 1}) {
    SCOPED_TRACE(presses);
    SignOutLayer* popup = open();
    for (int i = 0; i < presses; ++i) tapOnBoard(popup, kSignOut);
    EXPECT_EQ(popup->getSignOutPresses(), presses);
    tapOnBoard(popup, kClose);
    advance(0.35);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(GlobalData::instance().GetPlayerID(), 4711);
    EXPECT_EQ(store().getInteger("PlayerId", 0), 4711);
  }
}

TEST_F(SignOutLayerTest, EveryTouchStopsAtThePopup) {
  SignOutLayer* popup = open();
  tap(240, 50);
  tap(20, 780);
  EXPECT_EQ(popup->getParent(), title());
  EXPECT_EQ(popup->getSignOutPresses(), 0);
}

}  // namespace
}  // namespace account_test
