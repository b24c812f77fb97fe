// The boot screen: what its one boot step does, in which order, and how it
// gives way to the title screen.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/BootAssets.h"
#include "app/GlobalData.h"
#include "app/LoadLogoLayer.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "meta/EntryGameLayer.h"
#include "support/AppFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::AppFixture;
using testing_support::LogCapture;

GlobalData& data() { return GlobalData::instance(); }

// The folder comes with its own slash, as in Cinema/SweetCinemaAnimation.ExportJson.
std::string dataFile(const BootAssets::Animation& animation) {
  return std::string(animation.folder) + animation.base + ".ExportJson";
}

// A Java part that also notes what else has happened at each call.
class ProbingJavaBridge : public engine::ScriptedJavaBridge {
 public:
  // Called before the call is recorded and passed on, so a test sees the state at that very
  // moment. It may be left empty.
  std::function<void(const std::string& method)> probe;
  void callStaticVoidMethod(const engine::JavaStaticMethod& method, const std::vector<int>& arguments) override {
    if (probe) probe(method.name);
    ScriptedJavaBridge::callStaticVoidMethod(method, arguments);
  }
};

class LoadLogoLayerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    data().LoadPlayerData();
    auto java = std::make_unique<ProbingJavaBridge>();
    // The plain pointer is taken before ownership moves to the fixture, because the unique_ptr is
    // empty afterwards. It lets a test set the probe later.
    probingJava_ = java.get();
    installJava(std::move(java));
  }

  // An animation file for every entry of the boot table, named by its base
  // (their pictures stay missing).
  void writeAnimationFiles() {
    // Each file names a picture but no such picture is written, so every entry can be registered
    // and still leaves a warning in the log.
    for (const BootAssets::Animation& animation : BootAssets::Animations)
      writeAsset(dataFile(animation), std::string(R"({"format":"ludora-armature","version":1,"name":")") +
                                          animation.base +
                                          R"(","size":[10,10],"movements":[{"name":"Animation1","duration":0.5,"loop":true,"frames":["Dot.png"]}]})");
  }

  void startBoot() { director().runWithScene(LoadLogoLayer::scene()); }

  // The order is part of the expectation: two music tracks, the effects in table order, then the
  // thirteen numbered sounds from 0 to 12.
  static std::vector<std::string> expectedPreloads() {
    std::vector<std::string> expected = {"music preload Music/MainBGM.mp3", "music preload Music/GameBGM.mp3"};
    for (const char* effect : BootAssets::Effects) expected.push_back(std::string("effect preload ") + effect);
    for (int n = 0; n <= 12; ++n) expected.push_back("effect preload Music/FruitSelect_" + std::to_string(n) + ".mp3");
    return expected;
  }

  ProbingJavaBridge* probingJava_ = nullptr;
  // Every log line of the test; the test pack's missing files are warned about here.
  LogCapture log;
};

TEST_F(LoadLogoLayerTest, TheSceneHoldsTheLogoAndWaitsBeforeTheBootStep) {
  startBoot();
  engine::Scene* boot = director().getRunningScene();
  ASSERT_EQ(boot->getChildrenCount(), 1u);
  auto* layer = dynamic_cast<LoadLogoLayer*>(boot->getChildren()[0]);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), 0);
  EXPECT_EQ(layer->getTag(), -1);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  auto* logo = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPictureName(), "Load_logo.png");
  EXPECT_EQ(logo->getPosition(), engine::Vec2(240, 400));

  // The boot step is due at 0.3 s. At 0.28 s nothing may have happened yet, and at 0.32 s the
  // launch has been counted.
  advance(0.28);
  EXPECT_EQ(data().GetPlayerTime(0), 0);
  EXPECT_TRUE(java().calls().empty());
  EXPECT_TRUE(audio().calls().empty());
  advance(0.04);
  EXPECT_EQ(data().GetPlayerTime(0), 1);
}

TEST_F(LoadLogoLayerTest, TheBootStepCountsRegistersPreloadsThenHandsOverTheSplash) {
  writeAnimationFiles();
  std::vector<std::string> seen;
  // The probe notes at each Java call how much has already been preloaded and registered, which
  // turns the order of the boot step into text that can be compared.
  probingJava_->probe = [&](const std::string& method) {
    std::size_t registered = 0;
    for (const auto& animation : BootAssets::Animations)
      registered += engine::ArmatureDataManager::instance().isRegistered(animation.base) ? 1 : 0;
    seen.push_back(method + " after " + std::to_string(audio().calls().size()) + " preloads and " +
                   std::to_string(registered) + " animations");
  };
  startBoot();
  advance(0.31);

  EXPECT_EQ(data().GetPlayerTime(0), 1);
  EXPECT_TRUE(store().hasHeldWrites());  // the launch counter waits for the next flush
  // One entry means one Java call, and its numbers show that it came after the 40 preloads and the
  // 41 animations.
  EXPECT_EQ(seen, (std::vector<std::string>{"SetShowSplash after 40 preloads and 41 animations"}));
  EXPECT_EQ(java().callsTo("SetShowSplash")[0].arguments, (std::vector<int>{1}));
  EXPECT_EQ(audio().log(), expectedPreloads());

  // The animations are registered in table order with their texture and sheet.
  std::vector<std::string> files;
  // The order is read from the warnings, which look like "armature: Export/BeeBlast.ExportJson:
  // its texture ...". The prefix is 10 characters long and the name runs up to the next colon. One
  // file can warn several times in a row, so repeats are dropped.
  for (const std::string& line : log.lines()) {
    if (line.rfind("armature: ", 0) != 0) continue;
    std::string file = line.substr(10, line.find(':', 10) - 10);
    if (files.empty() || files.back() != file) files.push_back(file);
  }
  std::vector<std::string> expected;
  for (const auto& animation : BootAssets::Animations) expected.push_back(dataFile(animation));
  EXPECT_EQ(files, expected);
  // The expected list is built from the table itself, so these two fixed positions catch entries
  // that were moved within the table.
  EXPECT_EQ(expected[31], "Cinema/SweetCinemaAnimation.ExportJson");
  EXPECT_EQ(expected[35], "RelifeVideo/Continue_Ads_NextAnimation.ExportJson");
  EXPECT_EQ(log.count("Export/BeeBlast.ExportJson: its texture Export/BeeBlast0.png is missing"), 1u);
  EXPECT_EQ(log.count("its sheet Export/BeeBlast0.plist"), 1u);
  EXPECT_EQ(log.count("Export/Mushroom_sui.ExportJson: names no texture or sheet"), 1u);
}

TEST_F(LoadLogoLayerTest, WithTheGeneratedPackEveryAnimationLoadsWholeAndTheOnesPlayedByNameAreThere) {
  // Without the generated pack the pictures are missing and the check for no warnings could not
  // hold, so the test is skipped.
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  startBoot();
  advance(0.31);
  EXPECT_EQ(log.count("armature: "), 0u) << "every animation with its texture and sheet";
  // These names are looked up as text when an animation is played, so a renamed entry would go
  // unnoticed until then.
  for (const char* name : {"LoadingTxtAnimation", "BoosterTutorial", "CoinGetAni", "CoinIconAnimation", "ContinueAni",
                           "Level_Remind", "Moves_Arrow", "SuperDealAni", "SweetCinemaAnimation"})
    EXPECT_TRUE(engine::ArmatureDataManager::instance().isRegistered(name)) << name;
}

TEST_F(LoadLogoLayerTest, MissingFilesDoNotStopTheBootStep) {
  startBoot();
  advance(0.31);
  EXPECT_EQ(audio().log(), expectedPreloads());
  EXPECT_EQ(java().countOf("SetShowSplash"), 1u);
  // No animation file was written here, so the log fills with warnings, yet the preloads and the
  // splash call are the same as with the files present.
  EXPECT_GT(log.count("missing"), 40u);
}

TEST_F(LoadLogoLayerTest, TheBannerIsAskedForFromLevelFourWhileAdvertisementsAreOn) {
  struct Row {
    std::string what;
    int highest;
    std::function<void()> adSwitch;
    std::size_t banners;
  };
  // The banner needs a highest level of at least 4 and advertisements switched on. The switch is
  // set by a function because the period rows need three settings, not one.
  const std::vector<Row> rows = {
      {"fresh install", 1, [] {}, 0},
      {"level 3", 3, [] {}, 0},
      {"level 4", 4, [] {}, 1},
      {"level 4, off for good", 4, [] { data().setAdShow(-1); }, 0},
      {"level 4, ad-free period running",
       4,
       [] {
         data().setAdsTimeRecord(static_cast<std::uint32_t>(kStartUnixTime));
         data().setAdsLimit(3600);
         data().setAdShow(0);
       },
       0},
      // Ending the period asks for the banner itself, then the boot step does.
      {"level 4, ad-free period just over",
       4,
       [] {
         // The period of 3600 s began 3601 s ago, so it is over by one second when the boot step
         // checks it.
         data().setAdsTimeRecord(static_cast<std::uint32_t>(kStartUnixTime - 3601));
         data().setAdsLimit(3600);
         data().setAdShow(0);
       },
       2},
  };
  for (const Row& row : rows) {
    // The rows share one fixture, so scene, calls, switch and level are set back for each. The
    // row's own switch comes last, or setting it to 1 would undo it.
    director().reset();
    java().clearCalls();
    data().setAdShow(1);
    data().SetLevelOfCurrent(row.highest);
    row.adSwitch();
    std::vector<std::string> order;
    // Whether a call came before or after the preloads is told by the audio log being empty at
    // that moment.
    probingJava_->probe = [&](const std::string& method) {
      order.push_back(method + (audio().calls().empty() ? " before" : " after") + " the preloads");
    };
    // The preloads of the previous row would make each call look as if it came after them.
    audio().clear();
    startBoot();
    advance(0.31);
    EXPECT_EQ(java().countOf("GoogleShowBanner"), row.banners) << row.what;
    ASSERT_FALSE(order.empty()) << row.what;
    EXPECT_EQ(order.back(), "SetShowSplash after the preloads") << row.what;
    // The total above counts the banner calls, and this one counts those after the preloads. Both
    // must match the row, so a banner asked for too early fails here.
    EXPECT_EQ(std::count(order.begin(), order.end(), "GoogleShowBanner after the preloads"),
              static_cast<std::ptrdiff_t>(row.banners))
        << row.what;
  }
}

TEST_F(LoadLogoLayerTest, ASignedInPlayersProgressIsAskedForBeforeThePreloads) {
  data().SetPlayerID(55);
  std::string atSend;
  // The state is noted at the moment of sending, since by the end of the boot step the preloads
  // have run in either order.
  transport().onSend = [&](const engine::HttpRequest&) {
    atSend = "launch " + std::to_string(data().GetPlayerTime(0)) + ", " + std::to_string(audio().calls().size()) +
             " preloads";
  };
  startBoot();
  advance(0.31);
  ASSERT_EQ(transport().count(), 1u);
  EXPECT_NE(transport().request(0).body.find("getPlayerGameData"), std::string::npos);
  // The launch has already been counted but nothing is preloaded yet, which places the request
  // between the two.
  EXPECT_EQ(atSend, "launch 1, 0 preloads");

  // The reply may come while the title screen shows.
  advance(1.2);
  // The reply arrives at 1.51 s, when the boot screen has been replaced, and its level is still
  // taken over.
  transport().reply(0, R"({"ec":0,"values":{"level":9}})");
  EXPECT_EQ(data().GetLevelOfCurrent(), 9);
}

TEST_F(LoadLogoLayerTest, TheTitleScreenReplacesTheBootScreen0Point8SecondsAfterTheBootStep) {
  startBoot();
  engine::Scene* boot = director().getRunningScene();
  // The change is due at 0.3 + 0.8 = 1.1 s. At 1.08 s the boot scene still runs, and at 1.12 s the
  // title has taken its place.
  advance(0.3 + 0.78);
  EXPECT_EQ(director().getRunningScene(), boot);
  advance(0.04);
  engine::Scene* title = director().getRunningScene();
  ASSERT_NE(title, boot);
  auto* layer = dynamic_cast<EntryGameLayer*>(title->getChildByTag(22));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getLocalZOrder(), -1);
  // The title already counts as the running scene while the transition is still being shown; 0.31
  // s later the transition is over.
  EXPECT_TRUE(director().isInTransition());
  advance(0.31);
  EXPECT_FALSE(director().isInTransition());
  // The boot screen ran once.
  advance(2);
  // A boot step that repeated would have raised the launch count and called for the splash again.
  EXPECT_EQ(data().GetPlayerTime(0), 1);
  EXPECT_EQ(java().countOf("SetShowSplash"), 1u);
}

}  // namespace
