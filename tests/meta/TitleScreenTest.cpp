// The title screen: how it comes in, the Play button, the music and sound
// switches and their drop-down, the links and popups, and the Back key.
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "account/DeleteAccountLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "app/GlobalData.h"
#include "engine/core/Input.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"

namespace {

constexpr const char* kClick = "Music/buttonSub.mp3";

// Adds the drop-down tap and the marker lookup that the title tests share. Most of them tap fixed
// screen positions, so a moved button shows up as a failed test.
class TitleScreenTest : public meta_testing::MetaFixture {
 protected:
  // Taps the Settings button and lets the drop-down's moves end.
  void tapSettings() {
    tap(EntryGameLayer::SettingsX, EntryGameLayer::SettingsY);
    // The buttons move for a while after the tap, and a position read or tapped sooner would not
    // yet be the final one.
    advance(0.5);
  }
  // Returns null when the button has no such child. The marker exists only while its switch is
  // off, so null means on.
  static engine::Sprite* marker(engine::Node* button, int tag) { return button->getChildByTag<engine::Sprite>(tag); }
};

TEST_F(TitleScreenTest, TheLogoSlidesInThePlayButtonGrowsAndTheIdleAnimationsStartASecondLater) {
  EntryGameLayer* title = showTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTag(), EntryGameLayer::SceneTag);
  EXPECT_EQ(title->getLocalZOrder(), -1);
  EXPECT_EQ(title->getLogoSprite()->getPosition(), engine::Vec2(240, 1000));
  EXPECT_EQ(title->getPlayButton()->getScale(), 0);
  EXPECT_EQ(title->getPlayButton()->getTag(), EntryGameLayer::PlayButtonTag);
  EXPECT_FALSE(title->getSettingsGroup()->isVisible());
  EXPECT_EQ(title->getSettingsGroup()->getTag(), EntryGameLayer::SettingsGroupTag);
  // Stays at -1 until Play has been pressed and is 1 afterwards.
  EXPECT_EQ(title->getPlayPressed(), -1);

  advance(0.65);
  EXPECT_FLOAT_EQ(title->getLogoSprite()->getPositionY(), 650);
  EXPECT_EQ(title->getPlayButton()->getScale(), 1);
  // The entrance is over and the idle pulse has not begun, so no action may be running in this
  // gap.
  EXPECT_EQ(title->getPlayButton()->getNumberOfRunningActions(), 0u);
  advance(0.4);
  EXPECT_EQ(title->getPlayButton()->getNumberOfRunningActions(), 1u) << "the pulse repeats for ever";
  EXPECT_EQ(title->getLogoSprite()->getNumberOfRunningActions(), 1u);
  // The three steps add up to 1.18 s. The pulse starts at 1 s and its first squash takes 0.18 s,
  // so the button is at its widest and flattest here.
  advance(0.13);  // the pulse's first squash ends 0.18 s after it starts
  EXPECT_NEAR(title->getPlayButton()->getScaleX(), 1.16f, 0.03f);
  EXPECT_NEAR(title->getPlayButton()->getScaleY(), 0.84f, 0.03f);
}

TEST_F(TitleScreenTest, PlayGoesToTheMapOnceHoweverOftenItIsPressed) {
  EntryGameLayer* title = showTitle();
  advance(1.1);
  audio().clear();
  // Calls the handler directly, so the later presses reach it even though the map has already
  // replaced the title. A tap on the screen would go to the map instead.
  title->MenuItemCallBack(nullptr);
  engine::Scene* map = director().getRunningScene();
  ASSERT_NE(running<LevelChooseLayer>(), nullptr);
  title->MenuItemCallBack(nullptr);
  title->MenuItemCallBack(nullptr);
  EXPECT_EQ(director().getRunningScene(), map);
  // Three presses give one click, so the repeats are dropped before the sound and not just before
  // the scene change.
  EXPECT_EQ(effectCount(kClick), 1);
  EXPECT_EQ(title->getPlayPressed(), 1);
  advance(0.31);
  EXPECT_FALSE(director().isInTransition()) << "a 0.3 s fade";
}

TEST_F(TitleScreenTest, TheMusicPlaysUnlessSwitchedOffAndIsNotRestartedWhenItAlreadyPlays) {
  EntryGameLayer* title = showTitle();
  EXPECT_EQ(audio().currentMusic(), "Music/MainBGM.mp3");
  EXPECT_TRUE(audio().isMusicLooping());
  EXPECT_EQ(marker(title->getMusicButton(), EntryGameLayer::MusicOffMarkerTag), nullptr);
  audio().clear();
  showTitle();  // back from the map: the music still plays
  // Building the title again with its music running must make no audio call at all, not even a
  // harmless restart.
  EXPECT_TRUE(audio().calls().empty());

  // The flag has to be set before the next title is built, because the new screen reads it to
  // decide on the music and the marker.
  GlobalData::instance().SetBackMusicFlag(false);
  audio().stopMusic(true);
  title = showTitle();
  EXPECT_EQ(audio().currentMusic(), "");
  engine::Sprite* off = marker(title->getMusicButton(), EntryGameLayer::MusicOffMarkerTag);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->getPictureName(), "QX_Main_MusicBtnClose_1.png");
  EXPECT_EQ(off->getLocalZOrder(), 2);
  const engine::Size size = title->getMusicButton()->getContentSize();
  EXPECT_EQ(off->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
}

TEST_F(TitleScreenTest, TheSwitchesInTheDropDownTurnMusicAndSoundOffAndOnAndAreStored) {
  EntryGameLayer* title = showTitle();
  advance(1.2);
  tapSettings();
  ASSERT_TRUE(title->getSettingsGroup()->isVisible());
  // These are the resting places of the opened drop-down. The taps below use the same coordinates
  // and would miss if the group were closed.
  EXPECT_EQ(title->getMusicButton()->getPosition(), engine::Vec2(30, 200));
  EXPECT_EQ(title->getSoundButton()->getPosition(), engine::Vec2(80, 200));
  EXPECT_EQ(title->getFacebookButton()->getPosition(), engine::Vec2(110, 160));

  audio().clear();
  tap(30, 200);  // music off
  EXPECT_EQ(audio().currentMusic(), "");
  EXPECT_NE(marker(title->getMusicButton(), EntryGameLayer::MusicOffMarkerTag), nullptr);
  // The fallback is the opposite of the expected value, here and in the other storage checks, so a
  // switch that stored nothing fails the test.
  EXPECT_EQ(store().getInteger("m_BackMusicFlag", 1), 0);
  tap(30, 200);  // and on again
  EXPECT_EQ(audio().currentMusic(), "Music/MainBGM.mp3");
  EXPECT_TRUE(audio().isMusicLooping());
  EXPECT_EQ(marker(title->getMusicButton(), EntryGameLayer::MusicOffMarkerTag), nullptr);
  EXPECT_EQ(store().getInteger("m_BackMusicFlag", 0), 1);

  // The click plays before the switch: turning sound off is heard, turning it on is not.
  audio().clear();
  tap(80, 200);
  EXPECT_EQ(effectCount(kClick), 1);
  EXPECT_NE(marker(title->getSoundButton(), EntryGameLayer::SoundOffMarkerTag), nullptr);
  EXPECT_EQ(store().getInteger("m_isSound", 1), 0);
  tap(80, 200);
  // Still 1, counted from the tap before: the click was requested while sound was off and stayed
  // silent.
  EXPECT_EQ(effectCount(kClick), 1);
  EXPECT_EQ(marker(title->getSoundButton(), EntryGameLayer::SoundOffMarkerTag), nullptr);
  EXPECT_EQ(store().getInteger("m_isSound", 0), 1);

  // Sound off at build shows the marker from the start.
  GlobalData::instance().SetSoundFlagOfGame(false);
  EXPECT_NE(marker(showTitle()->getSoundButton(), EntryGameLayer::SoundOffMarkerTag), nullptr);
}

TEST_F(TitleScreenTest, TheDropDownClosesBackOntoTheSettingsButtonAndASecondCloseShowsItStacked) {
  EntryGameLayer* title = showTitle();
  advance(1.2);
  tapSettings();
  tapSettings();
  const engine::Vec2 home{EntryGameLayer::SettingsX, EntryGameLayer::SettingsY};
  // The first tap opened the group and the second closed it. All three buttons return to the
  // Settings button's position before the group is hidden.
  EXPECT_FALSE(title->getSettingsGroup()->isVisible());
  for (engine::MenuItemImage* button : {title->getMusicButton(), title->getSoundButton(), title->getFacebookButton()})
    EXPECT_EQ(button->getPosition(), home);

  // Settings tapped again while the group is closing: two arrivals flip it twice.
  tapSettings();
  tap(EntryGameLayer::SettingsX, EntryGameLayer::SettingsY);
  advance(0.1);
  tap(EntryGameLayer::SettingsX, EntryGameLayer::SettingsY);
  advance(0.6);
  // The group ends up visible with its buttons still on top of each other, because the second
  // arrival undid the hiding done by the first.
  EXPECT_TRUE(title->getSettingsGroup()->isVisible());
  EXPECT_EQ(title->getMusicButton()->getPosition(), home);
  tapSettings();
  EXPECT_FALSE(title->getSettingsGroup()->isVisible()) << "the next tap closes it";
}

TEST_F(TitleScreenTest, TheLinksAskTheJavaPartAndAMissingMethodOnlyClicks) {
  EntryGameLayer* title = showTitle();
  advance(1.2);
  tapSettings();
  struct Row {
    engine::Vec2 at;
    const char* method;
  };
  // Each row is tapped twice, first with the Java method present and then with it missing.
  for (Row row : {Row{{450, 770}, "GoogleShare"}, Row{{400, 770}, "GoogleLike"}, Row{{110, 160}, "GoogleToFaceBook"}}) {
    java().clearCalls();
    audio().clear();
    tap(row.at.x, row.at.y);
    ASSERT_EQ(java().calls().size(), 1u) << row.method;
    EXPECT_EQ(java().calls()[0].method, row.method);
    // The signature takes no arguments and returns nothing.
    EXPECT_EQ(java().calls()[0].signature, "()V");
    EXPECT_EQ(effectCount(kClick), 1) << row.method;
    java().setMissing(row.method);
    tap(row.at.x, row.at.y);
    // The effects were cleared once per row, so 2 means one click for each tap. The click does not
    // depend on the Java call succeeding.
    EXPECT_EQ(effectCount(kClick), 2) << row.method;
  }
  EXPECT_TRUE(title->isRunning());
}

TEST_F(TitleScreenTest, ThePlatformSignInIsAskedForOnEveryEntryUntilTheFirstStar) {
  struct Row {
    int stars;
    int language;
    bool asked;
  };
  // The sign-in is asked for only with no stars and a language of -1. The other two rows change
  // one of these values each, and either change is enough to stop it.
  for (Row row : {Row{0, -1, true}, Row{1, -1, false}, Row{0, 0, false}}) {
    SCOPED_TRACE(row.stars * 10 + row.language);
    startDevice(5);
    store().setInteger("Mode1_Stars", row.stars);
    store().setInteger("User_Language", row.language);
    // The values were written straight to the store, so the device is reloaded before the title is
    // built from them.
    reloadDevice();
    java().clearCalls();
    audio().clear();
    showTitle();
    // The two steps bracket the delay: nothing has been asked at 0.98 s, and the request is out by
    // 1.02 s.
    advance(0.98);
    EXPECT_EQ(java().countOf("GoogleLogin"), 0u);
    advance(0.04);
    EXPECT_EQ(java().countOf("GoogleLogin"), row.asked ? 1u : 0u);
    EXPECT_EQ(effectCount(kClick), row.asked ? 1 : 0);
  }
}

TEST_F(TitleScreenTest, TheAccountButtonOpensSignInOrSignOutByThePlayerIdAndDeleteOpensItsPopup) {
  EntryGameLayer* title = showTitle();
  advance(1.2);
  // Looks the popup up again on each call, because it is removed and replaced several times during
  // the test.
  auto popup = [title]() { return title->getChildByTag(EntryGameLayer::PopupTag); };
  tap(430, 140);
  ASSERT_NE(dynamic_cast<SignInLayer*>(popup()), nullptr);
  EXPECT_EQ(popup()->getLocalZOrder(), 3);
  EXPECT_EQ(popup()->getPosition(), engine::Vec2(0, 0));
  // Removes the popup so that the next lookup can't find the old one under the same tag.
  popup()->removeFromParent();

  // After a successful sign-in the sign-in popup calls back with no sender.
  GlobalData::instance().SetPlayerID(1234);
  // With a player id set, the same handler opens the sign-out popup. The null sender checks that
  // it doesn't need a button to work on.
  title->ChenJiuCallFor(nullptr);
  EXPECT_NE(dynamic_cast<SignOutLayer*>(popup()), nullptr);
  popup()->removeFromParent();

  tap(40, 770);
  EXPECT_NE(dynamic_cast<DeleteAccountLayer*>(popup()), nullptr);
}

TEST_F(TitleScreenTest, BackLeavesTheAppEvenWithAPopupOpenAndOtherKeysDoNothing) {
  EntryGameLayer* title = showTitle();
  advance(1.2);
  tap(430, 140);
  ASSERT_NE(title->getChildByTag(EntryGameLayer::PopupTag), nullptr);
  audio().clear();
  java().clearCalls();
  director().getEventDispatcher().queueKeyReleased(7);
  // A queued key is handed out during a frame, so without this step the check below would pass
  // before the key had been seen.
  frames(1);
  EXPECT_TRUE(java().calls().empty());
  // The sign-in popup is still open, and Back must ask to leave the app instead of closing the
  // popup.
  pressBack();
  ASSERT_EQ(java().calls().size(), 1u);
  EXPECT_EQ(java().calls()[0].method, "GoogleExitGame");
  EXPECT_EQ(java().calls()[0].signature, "()V");
  EXPECT_TRUE(audio().playedEffects().empty()) << "no sound";
}

TEST_F(TitleScreenTest, TheExportedJavaMethodDoesNothing) {
  showTitle();
  engine::Scene* before = director().getRunningScene();
  // Gives the call a non-null environment pointer without a real Java environment behind it.
  int fakeEnv = 0;
  Java_com_DaveVuridi_onGameCall(&fakeEnv, nullptr);
  frames(1);
  EXPECT_EQ(director().getRunningScene(), before);
  // Only one frame has passed since the title was built, well before its sign-in request after one
  // second, so any call recorded here would come from the exported method.
  EXPECT_TRUE(java().calls().empty());
}

}  // namespace
