#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/JavaBridge.h"
#include "host/driver/Driver.h"

namespace {

using namespace engine;

// A small stand-in game: one layer that counts taps and asks the Java part once a second.
class TapLayer : public Layer {
 public:
  static TapLayer* create() { return engine::create<TapLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTag(7);
    setTouchEnabled(true);
    schedule("AskJava", [](float) {
      JavaBridge& java = javaBridge();
      if (auto method = java.findStaticMethod("com/example/Game", "GetStatus", "()I"))
        java.callStaticIntMethod(*method, {});
    }, 1.0f);
    return true;
  }
  bool onTouchBegan(Touch&) override { return true; }
  void onTouchEnded(Touch&) override { runAction(MoveBy::create(0.5f, {10, 0}))->setTag(5); }
};

class TapGame : public Application {
 public:
  bool launch() override {
    Scene* scene = Scene::create();
    scene->addChild(TapLayer::create());
    Director::instance().runWithScene(scene);
    return true;
  }
  void enterBackground() override { Director::instance().stopAnimation(); }
  void enterForeground() override { Director::instance().startAnimation(); }
};

class DriverTest : public ::testing::Test {
 protected:
  std::string run(const std::string& script, bool expectSuccess = true) {
    std::ostringstream out;
    {
      host::Driver driver(out, [this] {
        game = std::make_unique<TapGame>();
        return game.get();
      });
      EXPECT_TRUE(driver.start({}));
      std::istringstream in(script);
      std::string error;
      EXPECT_EQ(driver.runScript(in, error), expectSuccess) << error;
      lastError = error;
    }
    game.reset();
    return out.str();
  }
  std::unique_ptr<TapGame> game;
  std::string lastError;
};

TEST_F(DriverTest, AScriptDrivesTimeInputAndTheJavaPartAndPrintsOneJsonLinePerDump) {
  std::string output = run(
      "java GetStatus 4 9\n"
      "advance 2.5   # two polls\n"
      "tap 100 100\n"
      "dump scene\n"
      "dump java\n"
      "dump timers\n"
      "quit\n"
      "advance 100\n");
  std::istringstream lines(output);
  std::string scene, java, timers, extra;
  std::getline(lines, scene);
  std::getline(lines, java);
  std::getline(lines, timers);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(scene, R"({"dump":"scene","time":2.533,"scene":"TapLayer","popups":[]})");
  EXPECT_EQ(java,
            R"({"dump":"java","time":2.533,"calls":[{"method":"GetStatus","signature":"()I","args":[],"result":4},)"
            R"({"method":"GetStatus","signature":"()I","args":[],"result":9}]})");
  EXPECT_EQ(timers,
            R"({"dump":"timers","time":2.533,"timers":[{"node":"TapLayer","callback":"AskJava","interval":1.0,)"
            R"("next":0.467,"repeating":true}]})");
}

TEST_F(DriverTest, TheTreeDumpShowsRunningActionTagsAndBackgroundStopsTime) {
  std::string output = run(
      "tap 5 5\n"
      "background\n"
      "advance 3\n"
      "dump tree\n");
  EXPECT_NE(output.find(R"("class":"TapLayer","tag":7,"z":0,"x":0.0,"y":0.0,"opacity":255,"visible":true,"actions":[5])"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(R"("time":0.033)"), std::string::npos) << output;
}

TEST_F(DriverTest, AnUnknownStepStopsTheScriptWithAClearMessage) {
  run("advance 1\nfly 3\n", false);
  EXPECT_EQ(lastError, "line 2: unknown step 'fly'");
  run("tap 1\n", false);
  EXPECT_EQ(lastError, "line 1: 'tap' takes 2 number(s)");
}

}  // namespace
