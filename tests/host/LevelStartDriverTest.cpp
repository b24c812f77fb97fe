/*
 * Sends step lines such as "open-level 0" and "dump timers" to the driver and checks the JSON that
 * the dumps print, the state left in GlobalData and the calls recorded by the scripted Java
 * bridge. Time moves through advance steps and advanceUntil, so moments in the level's start can
 * be measured to about a frame. The steps that act on a level are refused until one runs, so those
 * tests send them too early first, then open a level and send them again.
 */
#include "GameDriverFixture.h"
#include "app/GlobalData.h"
#include "engine/platform/ScriptedJavaBridge.h"

// The real game under the driver, from its launch into a level through the
// level map's way in (the loading screen): the target introduction, the hand
// to play and what play starts with, read from the driver's dumps.
namespace {

// Allowance for a measured moment: one frame at 60 Hz, about 0.0167 s.
constexpr double kFrame = 1.0 / 60;

class LevelStartDriverTest : public GameDriverFixture {
 protected:
  // Two fruit targets, as the target set-up hands them to GlobalData.
  static void handOverTwoTargets() {
    // A local copy is edited, so the fields not named here keep what the level loaded, and
    // GlobalData sees no change until the copy is handed back at the end.
    LevelData data = GlobalData::instance().GetCurrentLevelData();
    data.scoreMode = 0;
    data.targetCount = 2;
    // The first two slots belong to targetCount = 2: code 1 starts at 16 and code 2 at 12. The
    // zeros fill the unused slots.
    data.targetCodes = {1, 2, 0, 0};
    data.targetStartCounts = {16, 12, 0, 0};
    data.targetIconPos = {LevelData::IconPos{54, 715}, {124, 715}, {}, {}};
    GlobalData::instance().setCurrentLevelData(data);
  }
};

TEST_F(LevelStartDriverTest, LevelShowsItsTargetsThenStartsPlayOnceWithTheFiveTimersTheCallsAndTheMusic) {
  step("advance 2");
  step("open-level 0");
  ASSERT_TRUE(driver->backend().advanceUntil(2, [] { return level() != nullptr; }));
  // Zero point for the moments below: the level exists from here, so time spent on the loading
  // screen does not count.
  const double built = driver->backend().now();
  // The targets go in at 0.3 s, ahead of the 0.6 s that both expected moments below are counted
  // from. The second wait ends at 0.3 + 0.35 = 0.65 s, just after it, when the popup must be
  // showing.
  step("advance 0.3");
  handOverTwoTargets();
  step("advance 0.35");
  step("dump scene");
  EXPECT_EQ(std::string(lastDump()["popups"][0].GetString()), "TargetShowLayer");

  double targetsShown = -1;
  // The condition also serves as a probe: a negative targetsShown means the sound has not been
  // heard yet, so its first moment is kept and later calls leave it alone. The wait ends when
  // play's first timer is scheduled.
  ASSERT_TRUE(driver->backend().advanceUntil(4, [&] {
    if (targetsShown < 0 && played("Music/TargetShow.mp3") > 0) targetsShown = driver->backend().now() - built;
    return level()->isScheduled("Check_Fruit_Cut");
  }));
  const double playStarted = driver->backend().now() - built;
  // The sound is due at 2.45 s and play at 3.15 s after the level was built, 0.7 s apart; the 1e-6
  // covers floating-point rounding.
  EXPECT_NEAR(targetsShown, 0.6 + 1.85, kFrame + 1e-6);
  EXPECT_NEAR(playStarted, 0.6 + 2.55, kFrame + 1e-6);

  step("dump timers");
  // Kept in a named document because `found` points into it during the loop below.
  rapidjson::Document timers = lastDump();
  struct Expected {
    const char* name;
    double interval;
  };
  for (const Expected& expected : {Expected{"Check_Fruit_Cut", 0.02}, Expected{"Check_Blank_Data", 0.07},
                                   Expected{"UpdateTotalScore", 0.08}, Expected{"Check_Update_Progress", 0.2},
                                   Expected{"Switch_Check_Blank", 3.0}}) {
    SCOPED_TRACE(expected.name);
    const rapidjson::Value* found = nullptr;
    // Node and callback must both match, so a timer of the same name on another node is not taken
    // for the scene's own.
    for (const auto& timer : timers["timers"].GetArray())
      if (std::string(timer["node"].GetString()) == "BlastPlayingScene" &&
          std::string(timer["callback"].GetString()) == expected.name)
        found = &timer;
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR((*found)["interval"].GetDouble(), expected.interval, 1e-6);
    EXPECT_TRUE((*found)["repeating"].GetBool());
  }

  // Five more seconds of play give a repeated start the chance to show: the counts below must
  // still be one each.
  step("advance 5");
  EXPECT_EQ(driver->java().countOf("GoogleLoadAds"), 1u);
  ASSERT_EQ(driver->java().callsTo("UmengLevelCount").size(), 1u);
  EXPECT_EQ(driver->java().callsTo("UmengLevelCount")[0].arguments, (std::vector<int>{1, 0}));
  EXPECT_EQ(played("Music/TargetShow.mp3"), 1);
  step("dump sounds");
  rapidjson::Document sounds = lastDump();
  // Each comparison adds 0 or 1, so this counts how often the game music was started, not whether
  // it is playing now.
  int gameMusic = 0;
  for (const auto& sound : sounds["played"].GetArray())
    gameMusic += std::string(sound["kind"].GetString()) == "music" &&
                 std::string(sound["file"].GetString()) == "Music/GameBGM.mp3";
  EXPECT_EQ(gameMusic, 1);
}

TEST_F(LevelStartDriverTest, TheLevelEndStepsOpenTheContinueOfferAndTheResultPopupOverALevel) {
  // Both lines are well formed, so the refusal has to come from the absence of a level; the error
  // text confirms it.
  for (const char* bad : {"level-end won 3 100", "continue-offer moves"}) {
    std::string error;
    EXPECT_FALSE(driver->runStep(bad, error)) << bad;
    EXPECT_NE(error.find("no level is running"), std::string::npos) << error;
  }
  step("advance 2");
  step("open-level 4");
  step("advance 4");
  // With a level running, these fail on their arguments instead: missing, unknown or not a number.
  for (const char* bad : {"level-end", "level-end won 3", "level-end maybe 1", "level-end lost x", "continue-offer",
                          "continue-offer fire"}) {
    std::string error;
    EXPECT_FALSE(driver->runStep(bad, error)) << bad;
  }
  step("continue-offer bomb");
  EXPECT_EQ(GlobalData::instance().getRelifeTime(), 1);
  EXPECT_EQ(GlobalData::instance().GetFailType(), 0);
  step("advance 0.4");
  step("dump scene");
  EXPECT_EQ(std::string(lastDump()["popups"][0].GetString()), "RelifeTimeLayer");
  step("level-end won 2 4000");
  EXPECT_EQ(GlobalData::instance().GetChance(), 2);
  EXPECT_EQ(GlobalData::instance().GetStarOfLevel(), 2);
  EXPECT_EQ(GlobalData::instance().GetLevelScore(), 4000);
  step("dump scene");
  // The whole list is searched, since the continue offer opened above may still stand ahead of the
  // result popup.
  bool result = false;
  const rapidjson::Document scene = lastDump();
  for (const auto& popup : scene["popups"].GetArray())
    result |= std::string(popup.GetString()) == "CompleteGameLayer";
  EXPECT_TRUE(result);
}

TEST_F(LevelStartDriverTest, TheBoosterPurchaseStepOpensThePurchaseOfThatBoosterOverALevel) {
  std::string error;
  EXPECT_FALSE(driver->runStep("booster-purchase 1", error));
  EXPECT_NE(error.find("no level is running"), std::string::npos) << error;
  step("advance 2");
  step("open-level 4");
  step("advance 4");
  // Refused are a missing number, an extra one, and 0 and 4. The 3 accepted below sits right at
  // the upper edge.
  for (const char* bad : {"booster-purchase", "booster-purchase 0", "booster-purchase 4", "booster-purchase 1 2"})
    EXPECT_FALSE(driver->runStep(bad, error)) << bad;
  step("booster-purchase 3");
  EXPECT_EQ(GlobalData::instance().getBuyType(), 3);
  step("dump scene");
  EXPECT_EQ(std::string(lastDump()["popups"][0].GetString()), "ToolBuyLayer");
}

}  // namespace
