/*
 * Drives a whole level scene through the simulated clock and checks what a player would meet: the
 * way in, popups, booster buttons, pause, Back, music, adverts and the opening gift. Most tests
 * set GlobalData, the level records or the Java answers first and then call openLevel, because the
 * build reads them at once. They then either let time run so that timers and slides finish, or
 * call StartPlayGame directly to skip the introduction. Popups are looked up by tag 102, which
 * several kinds share, so the cast to a type tells which one is open.
 */
#include <gtest/gtest.h>

#include "LevelSceneFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"
#include "popups/BeginLevelLayer.h"
#include "popups/CompleteGameLayer.h"
#include "popups/PausePlayLayer.h"
#include "popups/TargetShowLayer.h"

namespace play_testing {
namespace {

// One step of the simulated clock. Time checks allow a frame or two of slack, because a timer can
// fire only on a frame and so up to one step after it is due.
constexpr double kFrame = 1.0 / 60;

class LevelSceneTest : public LevelSceneFixture {
 protected:
  // Counts starts of this music file over all the calls the recorder still holds, so a second
  // build that leaves the music alone keeps the number unchanged. Sound effects and other music
  // operations, such as a stop, are filtered out.
  std::size_t musicPlays(const std::string& file) {
    std::size_t plays = 0;
    for (const engine::AudioCall& call : audio().calls())
      if (call.kind == engine::AudioCall::Kind::Music && call.op == engine::AudioCall::Op::Play && call.file == file)
        ++plays;
    return plays;
  }
  // Gives an empty name both when the button has no child with tag 22 and when that child is not a
  // sprite; the booster table uses "" for a button without a badge.
  static std::string badgeOf(engine::Node* button) {
    auto* badge = dynamic_cast<engine::Sprite*>(button->getChildByTag(22));
    return badge ? badge->getPictureName() : std::string();
  }
};

TEST_F(LevelSceneTest, LevelFromTheLoadingScreenShowsItsTargetsThenStartsPlayWithItsTimers) {
  // Level indices count from 0, so index 4 needs five records.
  writeLevels(std::vector<Record>(5, minimalRecord()));
  StartTimes times = openThroughLoadingScreen(4, {{1, 20, 54, 715}, {2, 20, 124, 715}}, 5);
  EXPECT_NEAR(times.built, 0.6, 2 * kFrame);
  // The delays add up from the loading screen's start: built at 0.6 s, targets shown at 0.6 + 1.2
  // + 0.65 = 2.45 s, play started 0.7 s later at 3.15 s.
  EXPECT_NEAR(times.targetsShown, 0.6 + 1.2 + 0.65, 2 * kFrame);
  EXPECT_NEAR(times.playStarted, 0.6 + 1.2 + 0.65 + 0.7, 2 * kFrame);

  BlastPlayingScene* level = levelLayer();
  ASSERT_NE(level, nullptr);
  struct Expected {
    const char* name;
    float interval;
  };
  // These repeating timers carry the running level; a one-shot among them would fire once and the
  // work it does would stop.
  for (const Expected& timer : {Expected{"Check_Fruit_Cut", 0.02f}, Expected{"Check_Blank_Data", 0.07f},
                                Expected{"UpdateTotalScore", 0.08f}, Expected{"Check_Update_Progress", 0.2f},
                                Expected{"Switch_Check_Blank", 3.0f}}) {
    SCOPED_TRACE(timer.name);
    const engine::TimerInfo* pending = pendingTimer(level, timer.name);
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(pending->repeating);
    EXPECT_FLOAT_EQ(pending->interval, timer.interval);
  }
  EXPECT_TRUE(level->level.controlMenu->isEnabled());

  // Runs well past the start of play, so that a call or sound made twice would show up in the
  // exact counts below.
  advance(5);
  EXPECT_EQ(java().countOf("GoogleLoadAds"), 1u);
  ASSERT_EQ(java().callsTo("UmengLevelCount").size(), 1u);
  EXPECT_EQ(java().callsTo("UmengLevelCount")[0].arguments, (std::vector<int>{5, 0}));
  EXPECT_EQ(musicPlays("Music/GameBGM.mp3"), 1u);
  EXPECT_TRUE(audio().isMusicLooping());
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 1);
}

TEST_F(LevelSceneTest, GiftPopupOpensOnlyWithAGiftVideoFromTheFourthLevelOn) {
  struct Case {
    bool methodMissing;
    int status;
    int levelIndex;
    bool giftPopup;
  };
  // The popup needs all three at once: the Java method present, status 1 and level index 3 or
  // higher. The last three rows each break one condition at index 3.
  const Case cases[] = {{false, 1, 3, true},  {false, 1, 7, true},  {false, 1, 2, false}, {false, 1, 0, false},
                        {false, 0, 3, false}, {false, 2, 3, false}, {true, 1, 3, false}};
  writeLevels(std::vector<Record>(8, minimalRecord()));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " level " << c.levelIndex
                                    << (c.methodMissing ? " (no method)" : ""));
    // Both answers are set again on every pass, so that nothing is left over from the case before.
    java().setMissing("GetGiftADStatus", c.methodMissing);
    java().answer("GetGiftADStatus", c.status);
    // The highest level is the same for all cases, which leaves the index of the opened level to
    // decide.
    BlastPlayingScene* level = openLevel(c.levelIndex, 10);
    auto* gift = dynamic_cast<BeginLevelLayer*>(level->getChildByTag(102));
    EXPECT_EQ(gift != nullptr, c.giftPopup);
    // The two ways in exclude each other: either the gift popup is up, or the timer that opens the
    // introduction is pending.
    EXPECT_EQ(level->isScheduled("ShowTargetLayer"), !c.giftPopup);
    if (gift) {
      EXPECT_EQ(gift->getPosition(), engine::Vec2(0, 1100));
      EXPECT_EQ(gift->getLocalZOrder(), 3);
      advance(0.7);
      EXPECT_EQ(gift->getPosition(), engine::Vec2(0, 0));
      EXPECT_EQ(level->getChildByTag(102), gift);  // the introduction waits for the gift popup
    } else {
      EXPECT_FLOAT_EQ(pendingTimer(level, "ShowTargetLayer")->interval, 0.6f);
      EXPECT_FALSE(pendingTimer(level, "ShowTargetLayer")->repeating);
      // One frame more than the timer's 0.6 s, so that it has fired when the tag is looked up.
      advance(0.6 + kFrame);
      auto* introduction = dynamic_cast<TargetShowLayer*>(level->getChildByTag(102));
      ASSERT_NE(introduction, nullptr);
      EXPECT_EQ(introduction->getLocalZOrder(), 3);
      advance(0.5);
      EXPECT_EQ(introduction->getPosition(), engine::Vec2(0, 0));
    }
  }
}

TEST_F(LevelSceneTest, ClosingTheGiftPopupOpensTheTargetIntroductionAndPlayStartsAfterIt) {
  writeLevels(std::vector<Record>(4, minimalRecord()));
  java().answer("GetGiftADStatus", 1);
  BlastPlayingScene* level = openLevel(3, 4);
  auto* gift = dynamic_cast<BeginLevelLayer*>(level->getChildByTag(102));
  ASSERT_NE(gift, nullptr);
  advance(1);
  gift->SpecialToolCallBack(gift);  // as its close button does
  // The second call comes while the popup is still closing and must not open another introduction.
  gift->SpecialToolCallBack(gift);
  advance(0.3 + 2 * kFrame);
  int introductions = 0;
  // Counted by type over all children, since a lookup by tag gives a single node and would hide a
  // duplicate.
  for (engine::Node* child : level->getChildren()) introductions += dynamic_cast<TargetShowLayer*>(child) ? 1 : 0;
  EXPECT_EQ(introductions, 1);  // closed twice, opened once
  EXPECT_FALSE(level->isScheduled("Check_Fruit_Cut"));
  // Long enough for the introduction to run out by itself; the check before it shows that play had
  // not begun while it was up.
  advance(3);
  EXPECT_TRUE(level->isScheduled("Check_Fruit_Cut"));
  EXPECT_EQ(java().countOf("UmengLevelCount"), 1u);
}

TEST_F(LevelSceneTest, BoosterButtonsUnlockByLevelReachedAndAreFreeOnTheirLevels) {
  // The expected look of one button: an empty badge name means no badge, and a count of -1 means
  // unlimited use.
  struct Booster {
    bool enabled;
    const char* badge;
    int count;
  };
  struct Case {
    int levelIndex;
    int highestLevel;
    std::array<int, 3> stored;
    std::array<Booster, 3> boosters;
    int freeBoosterTip;
  };
  // Free use depends on the opened level and on the highest one reached. Index 17 makes the third
  // booster unlimited at highest level 49, hiding the 4 in store, while at 50 the same level shows
  // the stored 4 and gives no tip. Index 5 does this for the first booster and index 26 for the
  // second.
  const Case cases[] = {
      {0, 1, {0, 0, 0}, {{{false, "", 0}, {false, "", 0}, {false, "", 0}}}, 0},
      // A locked booster still shows a count it owns.
      {0, 1, {2, 0, 1}, {{{false, "Booster_Num_Board.png", 2}, {false, "", 0}, {false, "Booster_Num_Board.png", 1}}}, 0},
      {5, 6, {0, 0, 0}, {{{true, "Booster_Num_Infinite.png", -1}, {false, "", 0}, {false, "", 0}}}, 1},
      {5, 50, {0, 0, 0}, {{{true, "Booster_Num_0.png", 0}, {true, "Booster_Num_0.png", 0}, {true, "Booster_Num_0.png", 0}}}, 0},
      {8, 8, {0, 0, 0}, {{{true, "Booster_Num_0.png", 0}, {false, "", 0}, {false, "", 0}}}, 0},
      {26, 9, {0, 4, 0}, {{{true, "Booster_Num_0.png", 0}, {true, "Booster_Num_Infinite.png", -1}, {false, "", 0}}}, 2},
      {17, 12, {3, 0, 0}, {{{true, "Booster_Num_Board.png", 3}, {true, "Booster_Num_0.png", 0}, {true, "Booster_Num_Infinite.png", -1}}}, 3},
      {17, 49, {0, 0, 4}, {{{true, "Booster_Num_0.png", 0}, {true, "Booster_Num_0.png", 0}, {true, "Booster_Num_Infinite.png", -1}}}, 3},
      {17, 50, {0, 0, 4}, {{{true, "Booster_Num_0.png", 0}, {true, "Booster_Num_0.png", 0}, {true, "Booster_Num_Board.png", 4}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << ", highest " << c.highestLevel);
    // Boosters are numbered from 1 and the arrays from 0, hence k - 1. The store is filled before
    // the build, which copies the counts into the buttons.
    for (int k = 1; k <= 3; ++k) GlobalData::instance().setToolNum(k, c.stored[k - 1]);
    BlastPlayingScene* level = openLevel(c.levelIndex, c.highestLevel);
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(k);
      const Booster& expected = c.boosters[k - 1];
      engine::MenuItemImage* button = level->boosters.boosterButtons[k];
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->getTag(), k);
      // Gives x = 140, 240 and 340 for the three buttons.
      EXPECT_EQ(button->getPosition(), engine::Vec2(40.0f + 100 * k, 110));
      EXPECT_EQ(button->isEnabled(), expected.enabled);
      EXPECT_EQ(badgeOf(button), expected.badge);
      EXPECT_EQ(level->boosters.boosterCounts[k], expected.count);
      if (engine::Node* badge = button->getChildByTag(22)) {
        EXPECT_EQ(badge->getPosition(), engine::Vec2(20, 20));
      }
      // The count of an unlimited booster is not written over its badge.
      if (expected.count == -1) {
        EXPECT_FALSE(level->level.levelHud->getBoosterLabel(k)->isVisible());
      }
    }
    EXPECT_EQ(level->level.freeBoosterTip, c.freeBoosterTip);
    // The menu has a switch apart from those of its buttons: an unlocked button is enabled here,
    // yet the menu as a whole stays off until play starts.
    EXPECT_FALSE(level->level.controlMenu->isEnabled());
  }
}

TEST_F(LevelSceneTest, PlayStartShowsTheLevelTutorialBeforeAFreeBoostersOne) {
  Record withTips = minimalRecord();
  withTips.push_back({"Tips", "0,1,2"});
  for (bool tips : {false, true}) {
    SCOPED_TRACE(tips ? "with tutorial paths" : "without");
    writeLevels(std::vector<Record>(18, tips ? withTips : minimalRecord()));
    BlastPlayingScene* level = openLevel(17, 12);
    // Index 17 with highest level 12 is a free level of the third booster, so both tutorials
    // compete when the record has tips.
    ASSERT_EQ(level->level.freeBoosterTip, 3);
    level->StartPlayGame();
    // The booster tutorial's turn comes only without a level tutorial; it is then used up.
    EXPECT_EQ(level->level.freeBoosterTip, tips ? 3 : 0);
  }
}

TEST_F(LevelSceneTest, BackLeavesForTheMapUnlessTheResultPopupIsUp) {
  // The first fields set the scene up; the last three say what must follow. The result popup and
  // the level's own popup differ in where they hang: the first on the scene, the second on the
  // level layer.
  struct Case {
    const char* what;
    int keyCode;
    bool resultPopup;
    bool levelPopup;
    bool toMap;
    bool pauseOpens;
    bool toTitle;  // the result popup answers Back itself
  };
  const Case cases[] = {
      {"back", 6, false, false, true, false, false},
      {"back over the level's own popup", 6, false, true, true, false, false},
      {"back over the result popup", 6, true, false, false, true, true},
      {"another key", 4, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::RefPtr<BlastPlayingScene> level(openLevel(0));  // looked at after the map replaced it
    engine::Scene* levelScene = director().getRunningScene();
    frames(1);
    // Added to the scene itself, beside the level layer, so the pause lookup on the layer further
    // down cannot find it by mistake.
    if (c.resultPopup) levelScene->addChild(CompleteGameLayer::create(), 2, 102);
    if (c.levelPopup) level->PlayPause(nullptr);
    // Drops the sounds of the build, so that the list compared below holds just what the key
    // caused.
    audio().clear();
    director().getEventDispatcher().queueKeyReleased(c.keyCode);
    // The key is only queued; it takes a frame to be delivered.
    frames(1);
    engine::Scene* running = director().getRunningScene();
    EXPECT_EQ(running != levelScene, c.toMap || c.toTitle);
    if (c.toTitle) {
      EXPECT_NE(dynamic_cast<EntryGameLayer*>(running->getChildren().front()), nullptr);
    }
    if (c.toMap) {
      EXPECT_NE(dynamic_cast<LevelChooseLayer*>(running->getChildren().front()), nullptr);
      EXPECT_TRUE(director().isInTransition());
      advance(0.2 + kFrame);
      EXPECT_FALSE(director().isInTransition());
    }
    // The layer may have left the screen by now, and the reference held above keeps it readable.
    auto* pause = dynamic_cast<PausePlayLayer*>(level->getChildByTag(102));
    EXPECT_EQ(pause != nullptr, c.pauseOpens || c.levelPopup);
    if (c.pauseOpens) {
      EXPECT_EQ(effects(), std::vector<std::string>{"Music/buttonSub.mp3"});
      EXPECT_EQ(pause->getLocalZOrder(), 5);
      EXPECT_EQ(pause->getPosition(), engine::Vec2(0, 700));
      advance(0.3 + kFrame);
      EXPECT_EQ(pause->getPosition(), engine::Vec2(0, 110));
    }
  }
}

TEST_F(LevelSceneTest, ClosingThePauseGivesPlayBackUnlessTheLevelIsEnding) {
  // A loss being shown (the finger and the buttons off) stays as the pause found it.
  for (const bool ending : {false, true}) {
    SCOPED_TRACE(ending ? "a loss under way" : "play");
    BlastPlayingScene* level = openLevel(0);
    level->StartPlayGame();
    // Puts the level by hand into the state of a loss being shown: end marked, finger and buttons
    // off.
    if (ending) {
      level->end.endHandled = 1;
      level->setTouchEnabled(false);
      level->level.controlMenu->setEnabled(false);
    }
    level->PlayPause(level->level.pauseButton);
    // Held because closing takes the popup off its parent, and that is checked afterwards.
    engine::RefPtr<PausePlayLayer> pause(dynamic_cast<PausePlayLayer*>(level->getChildByTag(102)));
    ASSERT_NE(pause, nullptr);
    // Lets the popup finish sliding in before it is closed.
    advance(0.5);
    pause->NextSceneCallBack(nullptr);
    advance(0.3 + 2 * kFrame);
    EXPECT_EQ(pause->getParent(), nullptr);
    // Closing must not simply switch everything on: during a loss that would let the player move
    // pieces while the ending runs.
    EXPECT_EQ(level->level.controlMenu->isEnabled(), !ending);
    EXPECT_EQ(level->isTouchEnabled(), !ending);
    EXPECT_EQ(level->end.endHandled, ending ? 1 : 0);
  }
}

TEST_F(LevelSceneTest, ReplayKeepsTheGameMusicThatIsPlaying) {
  openLevel(0);
  EXPECT_EQ(musicPlays("Music/GameBGM.mp3"), 1u);
  openLevel(0);
  EXPECT_EQ(musicPlays("Music/GameBGM.mp3"), 1u);
  // The music has to be silent first; otherwise the last build would leave it alone because it is
  // playing, and the switch would not be tested.
  audio().stopMusic(true);
  GlobalData::instance().SetBackMusicFlag(false);
  openLevel(0);
  EXPECT_EQ(musicPlays("Music/GameBGM.mp3"), 1u);
}

TEST_F(LevelSceneTest, BuildAsksForAdvertsByTheLevelReachedAndTheAdvertSwitch) {
  struct Case {
    int highestLevel;
    int adShow;
    std::size_t interstitialLoads;
    std::size_t banners;
  };
  // The banner starts at highest level 4, while the interstitial is loaded at 3 already. A switch
  // of 0 or -1 turns both off.
  const Case cases[] = {{3, 1, 1, 0}, {4, 1, 1, 1}, {4, 0, 0, 0}, {9, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "highest " << c.highestLevel << ", ads " << c.adShow);
    GlobalData& data = GlobalData::instance();
    data.setAdShow(c.adShow);
    // An ad-free period that has not run out.
    data.setAdsTimeRecord(static_cast<std::uint32_t>(kStartUnixTime));
    data.setAdsLimit(3600);
    // Cleared right before the build, so that the counts belong to this case.
    java().clearCalls();
    openLevel(0, c.highestLevel);
    EXPECT_EQ(java().countOf("GoogleLoadInterAds"), c.interstitialLoads);
    EXPECT_EQ(java().countOf("GoogleShowBanner"), c.banners);
    EXPECT_EQ(java().countOf("GoogleLoadAds"), 0u);
  }
}

TEST_F(LevelSceneTest, BuildResetsTheLevelsHandOverValues) {
  GlobalData& data = GlobalData::instance();
  // Each value is set to something other than what the build should leave, so a reset that does
  // not happen shows. The count of started videos is the exception: it must survive the build.
  data.setDailyLevelQuest(5, 3);
  data.setDailyLevelQuest(GlobalData::VideosStartedQuest, 2);
  data.SetGiftType(2);
  data.SetFailType(0);
  data.SetRelifeFlag(false);
  data.SetLevelToolUsed(1);
  BlastPlayingScene* level = openLevel(0);
  EXPECT_EQ(data.getDailyLevelQuest(5), 0);
  EXPECT_EQ(data.getDailyLevelQuest(GlobalData::VideosStartedQuest), 2);
  EXPECT_EQ(data.GetGiftType(), -1);
  EXPECT_EQ(data.GetFailType(), 1);
  EXPECT_TRUE(data.GetRelifeFlag());
  EXPECT_EQ(data.GetLevelToolUsed(1), 0);

  auto* background = dynamic_cast<engine::Sprite*>(level->getChildByTag(99));
  ASSERT_NE(background, nullptr);
  // Either of two pictures may be chosen, so both are accepted.
  EXPECT_TRUE(background->getPictureName() == "play_bg1.png" || background->getPictureName() == "play_bg2.png");
  EXPECT_EQ(background->getLocalZOrder(), -5);
  EXPECT_EQ(background->getPosition(), engine::Vec2(240, 400));
  EXPECT_EQ(level->level.targetEffectArmature->getPosition(), engine::Vec2(-100, -100));
  EXPECT_EQ(level->level.mascotArmature->getPosition(), engine::Vec2(241, 677));
  EXPECT_EQ(level->level.pauseButton->getPosition(), engine::Vec2(40, 105));
  EXPECT_EQ(level->level.levelHud->getLocalZOrder(), 3);
  // Building alone does not start play; its timers are armed later.
  EXPECT_FALSE(level->isScheduled("Check_Fruit_Cut"));
}

TEST_F(LevelSceneTest, HoneyMonstersWithoutAHitCountShareOneDrawnCount) {
  const std::string twoMonsters = "0,0,0,-9,0,1,0,0,-9,0,2,0,0,1,0";
  // A given count must come back exactly, so low and high are both 3. With none given the count is
  // drawn, and just its range from 4 to 6 is certain.
  for (auto [hits, expectedLow, expectedHigh] : {std::tuple{"3", 3, 3}, std::tuple{"", 4, 6}}) {
    Record record = minimalRecord(twoMonsters);
    // An empty text leaves the field out of the record altogether, instead of adding it with no
    // value.
    if (*hits) record.push_back({"NumOfMonster", hits});
    writeLevels({record});
    BlastPlayingScene* level = openLevel(0);
    const int shared = level->level.levelHud->getMonsterHits(0);
    EXPECT_GE(shared, expectedLow);
    EXPECT_LE(shared, expectedHigh);
    // Compared with the first monster's count, not with the range: separate draws such as 4 and 6
    // would both lie in the range but break this.
    EXPECT_EQ(level->level.levelHud->getMonsterHits(1), shared);
    EXPECT_EQ(level->record.honeyMonsterHits, shared);
  }
}

TEST_F(LevelSceneTest, OpeningGiftShowsItsBannerAndWithoutAFruitBecomesExtraMoves) {
  for (int gift : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(gift);
    BlastPlayingScene* level = openLevel(0);
    // Set after the build, which resets the gift type to -1 and would wipe an earlier value.
    GlobalData::instance().SetGiftType(gift);
    const std::size_t before = level->getChildrenCount();
    level->StartPlayGame();
    engine::Sprite* banner = nullptr;
    for (engine::Node* child : level->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
          sprite && sprite->getPictureName() == "OpenningBooster_Effect_Board.png")
        banner = sprite;
    EXPECT_EQ(banner != nullptr, gift >= 1);
    // No gift picture without a fruit: every gift becomes three moves on their way.
    EXPECT_EQ(level->getChildrenCount(), before + (gift >= 1 ? 1 : 0) + (gift >= 0 ? 1 : 0));
    EXPECT_EQ(level->getChildByTag(BoardTag::MovesFlyer + 3) != nullptr, gift >= 0);
    if (!banner) continue;
    // The banner removes itself after its run, so it is held to be asked for its parent
    // afterwards.
    engine::RefPtr<engine::Sprite> kept(banner);
    EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0.8f, 0.5f));
    EXPECT_EQ(banner->getPosition(), engine::Vec2(-100, 500));
    advance(1.2 + 2 * kFrame);
    EXPECT_EQ(banner->getParent(), nullptr);
  }
}

TEST_F(LevelSceneTest, MascotReturnsToItsIdleMovementAfterEveryOther) {
  BlastPlayingScene* level = openLevel(0);
  engine::Armature* mascot = level->level.mascotArmature;
  ASSERT_NE(mascot, nullptr);
  // Movement 1 is the idle one. Movement 3 is still playing after 0.25 s and has given way to it
  // by 0.55 s.
  EXPECT_EQ(mascot->getAnimation()->getCurrentMovementIndex(), 1);
  mascot->getAnimation()->playByIndex(3);
  advance(0.25);
  EXPECT_EQ(mascot->getAnimation()->getCurrentMovementIndex(), 3);
  advance(0.3);
  EXPECT_EQ(mascot->getAnimation()->getCurrentMovementIndex(), 1);
}

TEST_F(LevelSceneTest, OneShotAnimationsRemoveThemselvesAndSnailsReturnToTheirStart) {
  BlastPlayingScene* level = openLevel(0);
  engine::Armature* effect = level->level.targetEffectArmature;
  engine::RefPtr<engine::Armature> kept(effect);
  // The handlers are called directly with the event they would get. The end of one loop must leave
  // the armature in place; just the Complete event removes it.
  level->ArmatureRemoveItself(effect, engine::MovementEventType::LoopComplete, "Animation1");
  EXPECT_EQ(effect->getParent(), level);
  // The movement's name decides: after Animation2 nothing new is played, so the index stays -1,
  // while after Animation3 movement 0 starts.
  level->SnailOverCallback(effect, engine::MovementEventType::Complete, "Animation2");
  EXPECT_EQ(effect->getAnimation()->getCurrentMovementIndex(), -1);
  level->SnailOverCallback(effect, engine::MovementEventType::Complete, "Animation3");
  EXPECT_EQ(effect->getAnimation()->getCurrentMovementIndex(), 0);
  // Comes last because it takes the armature off the level; the held reference keeps it alive for
  // the final check.
  level->ArmatureRemoveItself(effect, engine::MovementEventType::Complete, "Animation0");
  EXPECT_EQ(effect->getParent(), nullptr);
}

}  // namespace
}  // namespace play_testing
