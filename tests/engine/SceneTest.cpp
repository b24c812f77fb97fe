#include <gtest/gtest.h>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class SceneTest : public testing_support::EngineFixture {};

TEST_F(SceneTest, ReplacementFadesThroughBlackWithBothScenesRunning) {
  int oldTicks = 0, newTicks = 0;
  scene()->schedule("old", [&](float) { ++oldTicks; }, 0.1f);
  Scene* next = Scene::create();
  next->schedule("new", [&](float) { ++newTicks; }, 0.1f);
  director().replaceScene(next, 0.4f);
  EXPECT_EQ(director().getRunningScene(), next);
  EXPECT_TRUE(director().isInTransition());
  advance(0.2);
  EXPECT_EQ(director().transitionDarkness(), 255);
  advance(0.2);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(director().transitionDarkness(), 0);
  EXPECT_EQ(newTicks, 4);
  EXPECT_EQ(oldTicks, 4);  // ran until the fade ended
  advance(0.5);
  EXPECT_EQ(oldTicks, 4);
  EXPECT_EQ(newTicks, 9);
}

TEST_F(SceneTest, AReplacementAskedDuringAFadeReplacesThePendingScene) {
  Scene* first = Scene::create();
  int firstTicks = 0;
  first->schedule("t", [&](float) { ++firstTicks; }, 0.05f);
  director().replaceScene(first, 0.3f);
  advance(0.1);
  Scene* second = Scene::create();
  director().replaceScene(second, 0.3f);
  EXPECT_FALSE(first->isRunning());
  advance(1.0);
  EXPECT_EQ(director().getRunningScene(), second);
  EXPECT_EQ(firstTicks, 2);
  EXPECT_FALSE(director().isInTransition());
}

}  // namespace
