#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/GameApplication.h"
#include "engine/core/Application.h"
#include "host/driver/Driver.h"
#include "support/Paths.h"

// The real game under the driver, launched on the generated asset pack, with
// what the driver prints kept in `out`. Tests skip without the pack.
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
    options.assetFolder = testing_support::assetPath().string();
    ASSERT_TRUE(driver->start(options));
  }
  void TearDown() override { driver.reset(); }

  std::ostringstream out;
  std::unique_ptr<host::Driver> driver;
};
