// The application-init hook, the launch through the engine's life cycle, and
// the background and foreground hooks with the app-open advertisement.
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "meta/EntryGameLayer.h"
#include "support/AppFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::AppFixture;
using testing_support::LogCapture;

GlobalData& data() { return GlobalData::instance(); }

class GameApplicationTest : public AppFixture {
 protected:
  // The life cycle refers to the application, so it is destroyed before the base fixture takes
  // down what it set up.
  void TearDown() override {
    lifecycle_.reset();
    AppFixture::TearDown();
  }

  // The host's start: load the library, then launch on the drawing surface.
  void startApp() {
    // The hook creates the application that the next line dereferences, so it has to run first.
    ludora_application_init(nullptr);
    lifecycle_ = std::make_unique<engine::ApplicationLifecycle>(*engine::Application::instance());
    ASSERT_TRUE(lifecycle_->launch());
  }
  std::uint32_t now() const { return static_cast<std::uint32_t>(engine::unixTime()); }

  std::unique_ptr<engine::ApplicationLifecycle> lifecycle_;
  // The boot step's warnings about the test pack's missing files stay here.
  LogCapture log_;
};

TEST_F(GameApplicationTest, TheInitHookLogsOneLineAndMakesTheOneApplication) {
  LogCapture& log = log_;
  ludora_application_init(nullptr);
  engine::Application* first = engine::Application::instance();
  ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
  // Comparing the full list shows that the hook logs this one line and nothing else.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"main: ludora_application_init"}));
  // Run again, it replaces the application.
  ludora_application_init(nullptr);
  EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::instance()), nullptr);
  EXPECT_EQ(log.count("main: "), 2u);
}

TEST_F(GameApplicationTest, AFreshInstallLaunchesIntoTheTitleScreen) {
  startApp();
  EXPECT_EQ(director().getDesignResolutionSize(), engine::Size(480, 800));
  // This is one sixtieth of a second, that is 60 frames per second.
  EXPECT_FLOAT_EQ(director().getAnimationInterval(), 0.016666668f);
  EXPECT_EQ(data().getWindowType(), 2);
  EXPECT_EQ(data().GetLevelOfCurrent(), 1);

  // 1.5 s covers the whole way to the title: 0.3 s before the boot step, 0.8 s until the scene
  // changes and about 0.3 s of transition.
  advance(1.5);
  engine::Scene* running = director().getRunningScene();
  EXPECT_NE(dynamic_cast<EntryGameLayer*>(running->getChildByTag(22)), nullptr);
  EXPECT_EQ(data().GetPlayerTime(0), 1);
  // The splash call is the one call to Java. A fresh install is at level 1, below the level from
  // which the banner is asked for, and has no player id whose progress could be requested.
  ASSERT_EQ(java().calls().size(), 1u);
  EXPECT_EQ(java().calls()[0].method, "SetShowSplash");
  EXPECT_EQ(java().calls()[0].arguments, (std::vector<int>{1}));
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 0u);
  EXPECT_EQ(transport().count(), 0u);
}

TEST_F(GameApplicationTest, TheResumeThatComesWithTheStartShowsNoAppOpenAdvertisement) {
  startApp();
  advance(1.5);
  clock().advance(60);
  // No pause came before this resume, so it belongs to the start. Even 60 s on the clock must not
  // make it show the advertisement.
  lifecycle_->resume();
  EXPECT_EQ(java().countOf("GoogleShowStartBanner"), 0u);
  // The first return from the background is a foreground like every other.
  lifecycle_->pause();
  // Pausing records the current second, and 11 s later the ten-second wait has just been exceeded.
  clock().advance(11);
  lifecycle_->resume();
  ASSERT_EQ(java().countOf("GoogleShowStartBanner"), 1u);
  EXPECT_EQ(java().callsTo("GoogleShowStartBanner")[0].arguments, (std::vector<int>{1}));
}

TEST_F(GameApplicationTest, TheAppOpenAdvertisementWaitsTenSecondsAfterTheSplashRecord) {
  struct Row {
    std::string what;
    int videoLead;    // splash record set this far ahead of the pause (0: none set)
    int away;         // seconds in the background
    int adShow;
    std::size_t startBanners;
  };
  // The wait is counted from the splash record and must be exceeded, not just reached. With the
  // record 30 s ahead, coming back after 40 s leaves 10 and shows nothing, while 41 s leaves 11
  // and shows the advertisement.
  const std::vector<Row> rows = {
      {"back within 10 s", 0, 10, 1, 0},
      {"back after 11 s", 0, 11, 1, 1},
      {"a video started: 30 s ahead, back after 40 s", 30, 40, 1, 0},
      {"a video started: 30 s ahead, back after 41 s", 30, 41, 1, 1},
      {"advertisements off for good", 0, 100, -1, 0},
  };
  for (const Row& row : rows) {
    startApp();
    advance(1.5);
    lifecycle_->pause();
    lifecycle_->resume();  // a first return, long after the record of 0
    // The return just made may have shown an advertisement of its own, so the calls are cleared
    // before the one being measured.
    java().clearCalls();
    data().setAdShow(row.adShow);
    std::uint32_t record = now() + row.videoLead;
    if (row.videoLead) data().setSplashTimeRecord(record);
    lifecycle_->pause();
    // Pausing moves an older record up to the current second but keeps one that lies ahead, so a
    // started video's 30 s are not cut short.
    EXPECT_EQ(data().getSplashTimeRecord(), row.videoLead ? record : now()) << row.what;
    clock().advance(row.away);
    lifecycle_->resume();
    EXPECT_EQ(java().countOf("GoogleShowStartBanner"), row.startBanners) << row.what;
    // The rows share one fixture, so the launch is undone by hand, life cycle first, and the next
    // row can start the application again.
    lifecycle_.reset();
    director().reset();
    clock().advance(100);
  }
}

TEST_F(GameApplicationTest, AnAdFreePeriodThatEndedShowsTheBannerThenTheAppOpenAdvertisement) {
  startApp();
  advance(1.5);
  // The ad-free period starts now and lasts 60 s. The first return comes 20 s into it, the second
  // at 81 s, when it is over.
  data().setAdsTimeRecord(now());
  data().setAdsLimit(60);
  data().setAdShow(0);
  lifecycle_->pause();
  clock().advance(20);
  lifecycle_->resume();
  EXPECT_EQ(java().countOf("GoogleShowStartBanner"), 0u);  // still ad-free
  lifecycle_->pause();
  clock().advance(61);
  java().clearCalls();
  lifecycle_->resume();
  // The return itself ends the period: the switch goes from 0 back to 1, the banner is asked for
  // first, and then the app-open advertisement follows because 61 s have passed since the pause.
  ASSERT_EQ(java().calls().size(), 2u);
  EXPECT_EQ(java().calls()[0].method, "GoogleShowBanner");
  EXPECT_EQ(java().calls()[1].method, "GoogleShowStartBanner");
  EXPECT_EQ(data().getAdShow(), 1);
}

TEST_F(GameApplicationTest, TheBackgroundStopsFramesAndSoundAndKeepsAFutureOrEqualRecord) {
  startApp();
  advance(1.5);
  MusicPlayManager::instance().PlayBackMusic("Music/MainBGM.mp3", true);
  MusicPlayManager::instance().PlaySoundEffect("Music/Lock.mp3");
  std::uint32_t second = now();
  data().setSplashTimeRecord(second);  // equal to the current second: unchanged
  audio().clear();
  lifecycle_->pause();
  // Music is paused so that it can go on later, whereas effects are stopped for good.
  EXPECT_EQ(audio().log(), (std::vector<std::string>{"music pause", "effect stop-all"}));
  EXPECT_EQ(data().getSplashTimeRecord(), second);
  EXPECT_FALSE(director().isAnimating());

  // No frame, so no timer, runs in the background.
  bool fired = false;
  // The timer is due after 0.1 s, so the full second that follows would fire it if frames still
  // ran.
  director().getRunningScene()->scheduleOnce("probe", [&](float) { fired = true; }, 0.1f);
  advance(1);
  EXPECT_FALSE(fired);
  lifecycle_->resume();
  EXPECT_TRUE(director().isAnimating());
  EXPECT_EQ(audio().log().back(), "music resume");
  // The timer was held, not lost: it fires once frames run again.
  advance(0.2);
  EXPECT_TRUE(fired);
}

TEST_F(GameApplicationTest, AMissingAppOpenMethodIsSkippedSilently) {
  java().setMissing("GoogleShowStartBanner");
  startApp();
  advance(1.5);
  lifecycle_->pause();
  // 30 s is well past the ten-second wait, so the advertisement is really attempted and the failed
  // lookup is recorded.
  clock().advance(30);
  lifecycle_->resume();
  EXPECT_EQ(java().countOf("GoogleShowStartBanner"), 0u);
  EXPECT_EQ(java().failedLookups().size(), 1u);
  EXPECT_TRUE(director().isAnimating());
}

}  // namespace
