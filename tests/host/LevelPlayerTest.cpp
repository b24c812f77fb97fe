#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "GameDriverFixture.h"
#include "app/GameApplication.h"
#include "engine/core/Application.h"
#include "host/driver/Driver.h"
#include "host/driver/LevelPlayer.h"
#include "engine/platform/PropertyList.h"
#include "support/Paths.h"

// Every authored level, played by the level player from the map's tap to its
// result: each ends won or lost, or is stuck only where a special piece it
// needs is still missing, by the issue listed here.
namespace {

// The pack's size; a test below keeps it in step with the level file.
constexpr int kLevels = 127;
constexpr int kLevelsPerShard = 10;

// Levels that cannot end yet, and the issue that frees them. A level freed by
// its issue ends, and this test then asks for it to leave the table.
const std::map<int, int> kExpectedStuck = {};

class LevelPlayerTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelPlayerTest, EveryLevelEndsWonOrLostUnlessASpecialItNeedsIsMissing) {
  if (!std::filesystem::exists(testing_support::assetPath("LevelOfGuanKaList.plist")))
    GTEST_SKIP() << "needs the generated asset pack";
  const int first = GetParam() * kLevelsPerShard;
  for (int levelIndex = first; levelIndex < first + kLevelsPerShard && levelIndex < kLevels; ++levelIndex) {
    SCOPED_TRACE("level index " + std::to_string(levelIndex));
    // A fresh install each time, so that a level plays the same alone or in its shard.
    std::ostringstream out;
    host::Driver driver(out, [] {
      ludora_application_init(nullptr);
      return engine::Application::instance();
    });
    host::DriverOptions options;
    options.assetFolder = testing_support::assetPath().string();
    ASSERT_TRUE(driver.start(options));
    std::string error;
    ASSERT_TRUE(driver.runStep("advance 2", error)) << error;
    const host::LevelPlay play = host::playLevel(driver.backend(), levelIndex);
    std::cout << host::levelPlayLine(driver.backend().now(), levelIndex, play) << '\n';

    const auto expected = kExpectedStuck.find(levelIndex);
    const bool listed = expected != kExpectedStuck.end();
    if (play.end == host::LevelPlay::End::Stuck) {
      EXPECT_TRUE(listed) << "stuck and not in the table: " << play.reason;
    } else {
      EXPECT_FALSE(listed) << "now ends " << host::endName(play.end) << ": take it out of the table (issue "
                           << (listed ? expected->second : 0) << ")";
    }
  }
}

TEST(LevelPlayerShardsTest, CoverTheWholePack) {
  const auto file = testing_support::assetPath("LevelOfGuanKaList.plist");
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "needs the generated asset pack";
  const auto levels = engine::PropertyList::parseFile(file);
  ASSERT_TRUE(levels.has_value());
  EXPECT_EQ(static_cast<int>((*levels)["LevelDataList"].size()), kLevels);
}

class PlayLevelStepTest : public GameDriverFixture {};

TEST_F(PlayLevelStepTest, TheDriversStepPlaysOneLevelAndPrintsHowItEnded) {
  for (const char* bad : {"play-level", "play-level -1", "play-level 1.5", "play-level 0 0", "play-level 0 10 20"}) {
    std::string error;
    EXPECT_FALSE(driver->runStep(bad, error)) << bad;
  }
  step("advance 2");
  step("play-level 0");
  const rapidjson::Document line = lastDump();
  EXPECT_EQ(std::string(line["dump"].GetString()), "level-play");
  EXPECT_EQ(line["level"].GetInt(), 0);
  EXPECT_EQ(std::string(line["end"].GetString()), "won");
  EXPECT_GE(line["stars"].GetInt(), 1);
  EXPECT_GT(line["moves"].GetInt(), 0);
  EXPECT_GT(line["seconds"].GetDouble(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, LevelPlayerTest,
                         ::testing::Range(0, (kLevels + kLevelsPerShard - 1) / kLevelsPerShard));

}  // namespace
