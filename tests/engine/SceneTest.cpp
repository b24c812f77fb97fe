#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class SceneTest : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> hooks;  // outlives the scenes, which the fixture ends
};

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

// A scene that reports its enter and exit hooks.
class HookedScene : public Scene {
 public:
  static HookedScene* create(std::string name, std::vector<std::string>* hooks) {
    return engine::create<HookedScene>(std::move(name), hooks);
  }
  bool init(std::string name, std::vector<std::string>* hooks) {
    setName(std::move(name));
    hooks_ = hooks;
    return Scene::init();
  }
  void onEnter() override {
    hooks_->push_back(getName() + " enter");
    Scene::onEnter();
    if (onEntered) onEntered();
  }
  void onExit() override {
    hooks_->push_back(getName() + " exit");
    Scene::onExit();
  }
  std::function<void()> onEntered;

 private:
  std::vector<std::string>* hooks_ = nullptr;
};

TEST_F(SceneTest, AReplacementAskedInsideAFrameStartsAtTheEndOfThatFrame) {
  // Back over a popup on the scene: the popup (on top) leaves for another
  // screen, and the screen beneath, in the same key release, still finds the
  // popup on the running scene.
  RefPtr<Node> level = Node::create();
  scene()->addChild(level.get(), 0, 1);
  Node* popup = Node::create();
  scene()->addChild(popup, 2, 102);
  Scene* title = Scene::create();
  std::vector<std::string> seen;
  popup->addKeyListener([&](int) { director().replaceScene(title, 0.3f); });
  level->addKeyListener([&](int) {
    seen.push_back(director().getRunningScene()->getChildByTag(102) ? "popup on the running scene" : "popup gone");
    seen.push_back(director().isInTransition() ? "fading" : "not fading");
  });
  pressBack();
  EXPECT_EQ(seen, (std::vector<std::string>{"popup on the running scene", "not fading"}));
  EXPECT_EQ(director().getRunningScene(), title);
  EXPECT_TRUE(director().isInTransition());
  EXPECT_TRUE(title->isRunning());
  // The fade counts from the frame after the request.
  frames(17);
  EXPECT_TRUE(director().isInTransition());
  frames(1);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_FALSE(level->isRunning());
}

TEST_F(SceneTest, OfSeveralReplacementsAskedInOneFrameOnlyTheLastIsEntered) {
  auto* first = HookedScene::create("first", &hooks);
  auto* second = HookedScene::create("second", &hooks);
  RefPtr<Scene> old = scene();
  int firstTicks = 0, oldTicks = 0;
  first->schedule("t", [&](float) { ++firstTicks; }, 0);
  scene()->schedule("t", [&](float) { ++oldTicks; }, 0);
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a, 2);
  scene()->addChild(b, 1);
  a->addKeyListener([&](int) { director().replaceScene(first, 0.2f); });
  b->addKeyListener([&](int) { director().replaceScene(second, 0.2f); });
  pressBack();
  EXPECT_EQ(hooks, (std::vector<std::string>{"second enter"}));
  EXPECT_EQ(director().getRunningScene(), second);
  advance(0.5);
  EXPECT_EQ(firstTicks, 0);
  EXPECT_EQ(oldTicks, 1 + 12);  // the request frame and the fade
  EXPECT_FALSE(old->isRunning());

  // A scene that moves on as soon as it is entered, and a cut without a fade:
  // the screen in between never runs a frame, the old one stops at once.
  hooks.clear();
  RefPtr<HookedScene> splash = HookedScene::create("splash", &hooks);
  RefPtr<HookedScene> menu = HookedScene::create("menu", &hooks);
  splash->onEntered = [&] { director().replaceScene(menu.get(), 0); };
  int secondTicks = 0;
  second->schedule("t", [&](float) {
    if (++secondTicks == 2) director().replaceScene(splash.get(), 0);
  }, 0);
  frames(5);
  EXPECT_EQ(secondTicks, 2);
  EXPECT_EQ(hooks, (std::vector<std::string>{"splash enter", "splash exit", "menu enter", "second exit"}));
  EXPECT_EQ(director().getRunningScene(), menu.get());
  EXPECT_FALSE(director().isInTransition());
}

}  // namespace
