#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/media/audio/RecordingAudioBackend.h"
#include "host/driver/Driver.h"
#include "play/BlastPlayingScene.h"
#include "support/Paths.h"

// The real game under the driver, launched on the generated asset pack (or
// the folder a test prepares), with what the driver prints kept in `out`:
// its steps, its last JSON line, the level that runs and the sounds played.
// Tests skip without the pack.
class GameDriverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(testing_support::assetPath("LevelOfGuanKaList.plist")))
      GTEST_SKIP() << "needs the generated asset pack";
    driver = std::make_unique<host::Driver>(out, [] {
      ludora_application_init(nullptr);
      return engine::Application::instance();
    });
    host::DriverOptions options;
    options.assetFolder = prepareAssets().string();
    ASSERT_TRUE(driver->start(options));
  }
  void TearDown() override { driver.reset(); }

  // The asset folder the game launches on.
  virtual std::filesystem::path prepareAssets() { return testing_support::assetPath(); }

  void step(const std::string& line) {
    std::string error;
    ASSERT_TRUE(driver->runStep(line, error)) << line << ": " << error;
  }
  // The last JSON line the driver printed.
  rapidjson::Document lastDump() {
    std::string text = out.str();
    text.erase(text.find_last_not_of('\n') + 1);
    rapidjson::Document dump;
    dump.Parse(text.substr(text.find_last_of('\n') + 1).c_str());
    return dump;
  }
  static BlastPlayingScene* level() {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running ? running->getChildByTag<BlastPlayingScene>(1) : nullptr;
  }
  static int played(const std::string& file) {
    auto& audio = dynamic_cast<engine::RecordingAudioBackend&>(engine::AudioEngine::instance().backend());
    const std::vector<std::string> effects = audio.playedEffects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), file));
  }

  std::ostringstream out;
  std::unique_ptr<host::Driver> driver;
};
