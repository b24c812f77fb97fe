/*
 * Prepares a running game for the popup tests and gives them steps to drive it. SetUp registers
 * the animations and loads the player data; after that a test opens a level, ends it or scripts
 * its draws, then taps nodes and reads the sound log. Ending a level and offering a continue go
 * through the host's game steps and act on the level that is running, so a level must be opened
 * first. Popup getters return null when nothing is found.
 */
#include "PopupFixture.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "host/driver/GameSteps.h"
#include "play/BlastPlayingScene.h"
#include "popups/CompleteGameLayer.h"
#include "popups/RelifeTimeLayer.h"

namespace popup_testing {
namespace {

// Registered at boot; the popups play them by name.
constexpr const char* kAnimations[] = {"BoosterTutorial", "CoinGetAni",   "CoinIconAnimation",     "ContinueAni",
                                       "Moves_Arrow",     "TargetEffect", "PurpleMonsterAnimation"};

}  // namespace

void PopupFixture::SetUp() {
  AppFixture::SetUp();
  // The skip returns from here, so the test body does not run, but TearDown still does.
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  for (const char* name : kAnimations) {
    const std::string base = std::string("Export/") + name;
    // One name gives three files: CoinGetAni becomes Export/CoinGetAni0.png,
    // Export/CoinGetAni0.plist and Export/CoinGetAni.ExportJson.
    engine::ArmatureDataManager::instance().registerAnimation(base + "0.png", base + "0.plist", base + ".ExportJson");
  }
  GlobalData::instance().LoadPlayerData();
}

void PopupFixture::TearDown() {
  // The scenes are dropped first, while the base fixture they run on is still up.
  director().reset();
  AppFixture::TearDown();
}

BlastPlayingScene* PopupFixture::openLevel(int levelIndex, int highestLevel) {
  GlobalData& data = GlobalData::instance();
  data.setCurrentLevel(levelIndex);
  // With the default of -1, index 5 gives 6 open levels; index 3 with 9 asked for keeps 9.
  data.SetLevelOfCurrent(std::max(highestLevel, levelIndex + 1));
  director().runWithScene(BlastPlayingScene::scene());
  // A level ends only once it is being played.
  BlastPlayingScene* level = runningLevel();
  // Waits at most 4 s, and the level is returned even if that time runs out.
  if (level) advanceUntil(4, [level] { return level->isScheduled("Check_Fruit_Cut"); });
  return level;
}

BlastPlayingScene* PopupFixture::runningLevel() const { return host::runningLevel(); }

CompleteGameLayer* PopupFixture::endLevel(bool won, int stars, int score) {
  std::string error;
  // EXPECT, because an ASSERT cannot return from a function that yields a value; after a failure
  // the lookup still runs and may give null.
  EXPECT_TRUE(host::endLevel(won, stars, score, error)) << error;
  engine::Scene* running = director().getRunningScene();
  return running ? running->getChildByTag<CompleteGameLayer>(102) : nullptr;
}

RelifeTimeLayer* PopupFixture::offerContinue(int failType) {
  std::string error;
  EXPECT_TRUE(host::offerContinue(failType, error)) << error;
  BlastPlayingScene* level = runningLevel();
  return level ? level->getChildByTag<RelifeTimeLayer>(102) : nullptr;
}

engine::ScriptedRandom* PopupFixture::scriptRandom(std::vector<int> values) {
  auto source = std::make_unique<engine::ScriptedRandom>(std::move(values));
  // Taken before the move, since the engine owns the source afterwards. The pointer is good only
  // until another source is set.
  engine::ScriptedRandom* kept = source.get();
  engine::setRandomSource(std::move(source));
  return kept;
}

engine::Vec2 PopupFixture::onScreen(const engine::Node* node) const {
  const engine::Size size = node->getContentSize();
  // The middle in the node's own coordinates, (50, 20) for a 100 by 40 node, is converted through
  // its parents, so a node still sliding gives its current place.
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void PopupFixture::tapOn(const engine::Node* node) {
  const engine::Vec2 at = onScreen(node);
  tap(at.x, at.y);
}

int PopupFixture::effectCount(const std::string& file) {
  const std::vector<std::string> played = audio().playedEffects();
  return static_cast<int>(std::count(played.begin(), played.end(), file));
}

std::vector<double> PopupFixture::whenHeard(double seconds, const std::vector<std::string>& files) {
  std::vector<double> times(files.size(), -1);
  const double start = now();
  // Half a frame of slack keeps rounding in the summed frame times from adding an extra frame.
  while (now() - start < seconds - kFrame / 2) {
    frames(1);
    for (std::size_t i = 0; i < files.size(); ++i)
      if (times[i] < 0 && effectCount(files[i]) > 0) times[i] = now() - start;
  }
  return times;
}

std::uint32_t PopupFixture::wallClock() const { return static_cast<std::uint32_t>(engine::unixTime()); }

}  // namespace popup_testing
