/*
 * Replaces the engine's random source and wall clock with scripted, seeded and manual ones and
 * reads them back through the engine's free functions. Both are shared state, so each test ends by
 * passing nullptr.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

TEST(RandomSource, ScriptedRepeatsItsLastValueAndSeededIsRepeatable) {
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{4, 7}));
  EXPECT_EQ(engine::rand(), 4);
  EXPECT_EQ(engine::rand(), 7);
  EXPECT_EQ(engine::rand(), 7);

  engine::setRandomSource(std::make_unique<engine::SeededRandom>(42));
  std::vector<int> first{engine::rand(), engine::rand(), engine::rand()};
  engine::setRandomSource(std::make_unique<engine::SeededRandom>(42));
  std::vector<int> second{engine::rand(), engine::rand(), engine::rand()};
  EXPECT_EQ(first, second);
  for (int v : first) EXPECT_TRUE(v >= 0 && v <= engine::randMax());
  engine::setRandomSource(nullptr);
}

TEST(WallClock, ManualClockDrivesTimeAndCalendar) {
  auto clock = std::make_unique<engine::ManualClock>(1700000000);
  // Taken before the move: the engine owns the clock afterwards, but the test still has to drive
  // it.
  auto* manual = clock.get();
  engine::setWallClock(std::move(clock));
  EXPECT_EQ(engine::unixTime(), 1700000000);
  manual->advance(1.5);
  EXPECT_EQ(engine::unixTime(), 1700000001);
  // The half second of the 1.5 s step shows up here as microseconds, while unixTime drops it.
  EXPECT_EQ(engine::timeOfDay().micros, 500000);
  setenv("TZ", "UTC", 1);
  tzset();
  manual->set(1704067200);  // 2024-01-01 00:00 UTC
  std::tm day = engine::localCalendar();
  EXPECT_EQ(day.tm_mon, 0);
  EXPECT_EQ(day.tm_mday, 1);
  engine::setWallClock(nullptr);
}

}  // namespace
