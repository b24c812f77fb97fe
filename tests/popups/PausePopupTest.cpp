// The pause popup over a level being played: its buttons and switches, the
// interstitial, and leaving the level by Home or Replay.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "popups/PausePlayLayer.h"

namespace popup_testing {
namespace {

// Tests reach the popup the way a player does, by tapping the level's pause button, and then press
// its buttons by tap or by direct call. Outcomes are read from the running scene, the store, and
// the sound and Java logs, which openPause empties once the popup has settled.
class PausePopupTest : public PopupFixture {
 protected:
  // Level index 5 being played with `highestLevel` open, and its pause popup
  // settled after the pause button was tapped.
  PausePlayLayer* openPause(int highestLevel = 6) {
    BlastPlayingScene* level = openLevel(5, highestLevel);
    if (!level) return nullptr;
    tapOn(level->level.pauseButton);
    // May be null if the tap opened nothing; the tests assert on the returned popup before they
    // use it.
    PausePlayLayer* pause = pauseOf(level);
    popup_ = pause;
    advance(0.3);
    // Drops the pause button's own click and the level's music start, so later counts cover only
    // what the popup does. The music itself keeps playing.
    audio().clear();
    java().clearCalls();
    return pause;
  }
  static PausePlayLayer* pauseOf(const BlastPlayingScene* level) {
    return level ? level->getChildByTag<PausePlayLayer>(102) : nullptr;
  }
  // Counts by type because a lookup by tag yields a single child and would hide a second popup.
  int pausesOpen() const {
    int count = 0;
    for (engine::Node* child : runningLevel()->getChildren()) count += dynamic_cast<PausePlayLayer*>(child) ? 1 : 0;
    return count;
  }
  // Counts play calls for this file since the log was last cleared, leaving out sound effects and
  // other music operations.
  std::size_t musicPlays(const std::string& file) {
    std::size_t plays = 0;
    for (const engine::AudioCall& call : audio().calls())
      if (call.kind == engine::AudioCall::Kind::Music && call.op == engine::AudioCall::Op::Play && call.file == file)
        ++plays;
    return plays;
  }
  // Null while there is no scene or the scene is still empty. Callers cast the result, and a cast
  // of null is null, so it can be polled during a scene change.
  engine::Node* runningScreen() {
    engine::Scene* running = director().getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
  }

  // Keeps the popup alive after the level removes it, so its parent and final position can still
  // be read.
  engine::RefPtr<PausePlayLayer> popup_;
};

TEST_F(PausePopupTest, FiveButtonsOnTheBoardAndASwitchThatIsOffShowsSilencedFromTheStart) {
  struct Case {
    bool music;
    bool sound;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    // Both flags are set before the popup opens, since the marks must already be right when it is
    // built.
    GlobalData::instance().SetBackMusicFlag(c.music);
    GlobalData::instance().SetSoundFlagOfGame(c.sound);
    PausePlayLayer* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getPosition(), engine::Vec2(0, 110));
    EXPECT_EQ(pause->getHomeButton()->getPosition(), engine::Vec2(300, 390));
    EXPECT_EQ(pause->getReplayButton()->getPosition(), engine::Vec2(410, 390));
    EXPECT_EQ(pause->getCloseButton()->getPosition(), engine::Vec2(450, 460));
    EXPECT_EQ(pause->getMusicButton()->getPosition(), engine::Vec2(80, 390));
    EXPECT_EQ(pause->getSoundButton()->getPosition(), engine::Vec2(190, 390));
    auto* musicMark = pause->getChildByTag<engine::Sprite>(PausePlayLayer::MusicSilentTag);
    auto* soundMark = pause->getChildByTag<engine::Sprite>(PausePlayLayer::SoundSilentTag);
    // A mark exists only while its switch is off, so its presence has to be the opposite of the
    // flag.
    ASSERT_EQ(musicMark != nullptr, !c.music);
    ASSERT_EQ(soundMark != nullptr, !c.sound);
    // The position can be checked only in the cases where the mark exists.
    if (musicMark) {
      EXPECT_EQ(musicMark->getPosition(), engine::Vec2(80, 390));
    }
    if (soundMark) {
      EXPECT_EQ(soundMark->getPosition(), engine::Vec2(190, 390));
    }
  }
}

TEST_F(PausePopupTest, AnInterstitialFollowsAboutEverySecondPauseFromFiveLevelsOpenWhileAdsAreOn) {
  struct Case {
    int highestLevel;
    int draw;
    int adShow;
    bool interstitial;
  };
  // Draws 2 and 0 bring the advertisement and draw 1 does not. The other three rows use draw 2 as
  // well, so each fails for one reason alone: four levels open, or AdShow 0 or -1.
  const Case cases[] = {{5, 2, 1, true},  {9, 0, 1, true},  {5, 1, 1, false},
                        {4, 2, 1, false}, {6, 2, 0, false}, {6, 2, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.highestLevel << " levels open, draw " << c.draw << ", AdShow " << c.adShow);
    GlobalData& data = GlobalData::instance();
    data.setAdShow(c.adShow);
    data.setAdsTimeRecord(wallClock());
    data.setAdsLimit(7200);
    // Clears the time an earlier case stored, so the check at the end reads what this pause wrote.
    data.setSplashTimeRecord(0);
    // Index 3 matters: openLevel raises the open levels to at least index + 1, so index 5 would
    // turn the case with four levels open into one with six.
    BlastPlayingScene* level = openLevel(3, c.highestLevel);
    java().clearCalls();
    // Replaces the random source after the level has started, so the pause takes the scripted draw
    // and not the level's opening.
    scriptRandom({c.draw});
    // Called directly, because a tap would spend a frame and shift the half second measured next.
    level->PlayPause(level->level.pauseButton);
    advance(0.5 - kFrame);
    EXPECT_EQ(java().countOf("GoogleShowInterstitial2"), 0u);
    // Moves from one frame before 0.5 s to one frame after it, which brackets the delayed call.
    advance(2 * kFrame);
    const auto calls = java().callsTo("GoogleShowInterstitial2");
    ASSERT_EQ(calls.size(), c.interstitial ? 1u : 0u);
    if (!c.interstitial) continue;
    EXPECT_EQ(calls[0].arguments, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(data.getSplashTimeRecord(), wallClock() + 15);
  }
}

TEST_F(PausePopupTest, TheMusicSwitchStopsAndRestartsTheGameMusicAndTheSoundSwitchClicksOnlyGoingOff) {
  PausePlayLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  // Without music playing now, the check that the switch stops it would prove nothing.
  ASSERT_TRUE(audio().isMusicPlaying());
  tapOn(pause->getMusicButton());
  EXPECT_NE(pause->getChildByTag(PausePlayLayer::MusicSilentTag), nullptr);
  // The fallback is the opposite of the expected value, here and in the stored checks below, so a
  // key that was never written fails the test.
  EXPECT_EQ(stored("m_BackMusicFlag", 1), 0);
  EXPECT_FALSE(audio().isMusicPlaying());
  tapOn(pause->getMusicButton());
  EXPECT_EQ(pause->getChildByTag(PausePlayLayer::MusicSilentTag), nullptr);
  EXPECT_EQ(stored("m_BackMusicFlag", 0), 1);
  // The log was emptied in openPause, so the one play counted is the restart.
  EXPECT_EQ(musicPlays("Music/GameBGM.mp3"), 1u) << "the game music starts again from its beginning";
  EXPECT_TRUE(audio().isMusicLooping());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 0) << "the music button does not click";

  tapOn(pause->getSoundButton());
  EXPECT_NE(pause->getChildByTag(PausePlayLayer::SoundSilentTag), nullptr);
  EXPECT_EQ(stored("m_isSound", 1), 0);
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  tapOn(pause->getSoundButton());
  EXPECT_EQ(pause->getChildByTag(PausePlayLayer::SoundSilentTag), nullptr);
  EXPECT_EQ(stored("m_isSound", 0), 1);
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1) << "switching the sound on is silent";
}

TEST_F(PausePopupTest, HomeLeavesOnceForTheLevelMapThroughTheLoadingScreenWithTheMusicStopped) {
  PausePlayLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  tapOn(pause->getHomeButton());
  // No touch reaches the fading scene; a press that would is only heard.
  pause->ReturnToolCallBack(pause->getHomeButton());
  // Both presses click, yet the leaving mark stays at 1, so the second press starts no second
  // departure.
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 2);
  EXPECT_EQ(pause->getIsLeaving(), 1);
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::ToLevelMap);
  EXPECT_NE(dynamic_cast<LoadingTransformLayer*>(runningScreen()), nullptr);
  // Polls for up to 3 s instead of waiting a fixed time, because the loading screen stands between
  // the level and the map.
  EXPECT_TRUE(advanceUntil(3, [this] { return dynamic_cast<LevelChooseLayer*>(runningScreen()) != nullptr; }));
  EXPECT_EQ(java().countOf("UmengLevelCount"), 0u) << "the level counts as neither won nor lost";
  EXPECT_NE(audio().currentMusic(), "Music/GameBGM.mp3");
}

TEST_F(PausePopupTest, ReplayStartsTheSameLevelAgainWithTheMusicGoingOn) {
  PausePlayLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  // Kept only to compare with the later pointer; the old scene is not read again after the replay.
  BlastPlayingScene* before = runningLevel();
  tapOn(pause->getReplayButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  // Waits just past 0.3 s, by when the new level must be the running scene.
  advance(0.3 + kFrame);
  BlastPlayingScene* after = runningLevel();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->level.levelIndex, 5);
  EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(PausePopupTest, CloseSlidesThePopupUpAndGivesPlayBackOnceItHasGone) {
  PausePlayLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  BlastPlayingScene* level = runningLevel();
  // Switched off by hand, so that its coming back on can only be the work of the closing popup.
  level->level.controlMenu->setEnabled(false);
  tapOn(pause->getCloseButton());
  const double pressed = now() - kFrame;
  tapOn(pause->getCloseButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1) << "a second press does nothing";
  // The second tap has also used up time, so the wait is worked out from the first press: it ends
  // one frame before 0.3 s, when play must not be back yet.
  advance(pressed + 0.3 - kFrame - now());
  EXPECT_FALSE(level->level.controlMenu->isEnabled());
  advance(2 * kFrame);
  EXPECT_EQ(pause->getParent(), nullptr);
  // Read after removal, which popup_ makes possible; 700 is where the upward slide ended.
  EXPECT_EQ(pause->getPosition(), engine::Vec2(0, 700));
  EXPECT_TRUE(level->level.controlMenu->isEnabled());
}

// The popup swallows nothing, so the pause button stays live beneath it; a
// press while it is up opens no second one, and neither does Back.
TEST_F(PausePopupTest, ThePauseButtonOpensOnePopupHoweverOftenItIsPressed) {
  PausePlayLayer* pause = openPause();
  ASSERT_NE(pause, nullptr);
  BlastPlayingScene* level = runningLevel();
  tapOn(level->level.pauseButton);
  // Proves that the tap reached the button, so a single popup below is not just the result of a
  // missed tap.
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1) << "the pause button was pressed";
  level->PlayPause(level);
  advance(1);
  EXPECT_EQ(pausesOpen(), 1);
  // The popup must be the same object, not a replacement for the first one.
  EXPECT_EQ(pauseOf(level), pause);
}

}  // namespace
}  // namespace popup_testing
