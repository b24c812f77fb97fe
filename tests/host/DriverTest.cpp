/*
 * Runs the host driver inside the test process on a tiny game defined here, and compares the JSON
 * lines it prints. The fixture's run() builds a driver and a game, feeds in a script, returns the
 * output and keeps the error text in lastError. The tags, positions and scales that the game sets
 * up reappear in the expected lines, so a change to one needs a change to the other. Time advances
 * in frames of a sixtieth of a second, and a tap takes two of them, which is why a single tap
 * shows up as 0.033.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/Label.h"
#include "engine/media/LayerColor.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "host/driver/Driver.h"

namespace {

using namespace engine;

// A small stand-in game: one green layer that counts taps (in the store, with
// a click sound) and asks the Java part once a second.
class TapLayer : public Layer {
 public:
  static TapLayer* create() { return engine::create<TapLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTag(7);
    setTouchEnabled(true);
    // This square fills the bottom left 100 by 100 of the screen, where the screenshot test looks
    // for green.
    addChild(LayerColor::create({0, 255, 0, 255}, 100, 100));
    addBoxes();
    // A method the bridge does not find is skipped. Over 2.5 seconds this asks twice, at about 1 s
    // and 2 s.
    schedule("AskJava", [](float) {
      JavaBridge& java = javaBridge();
      if (auto method = java.findStaticMethod("com/example/Game", "GetStatus", "()I"))
        java.callStaticIntMethod(*method, {});
    }, 1.0f);
    return true;
  }
  // Nothing drawn: nodes whose screen boxes, visibility and text the tree dump shows.
  void addBoxes() {
    Node* holder = Node::create();
    holder->setTag(20);
    holder->setPosition(100, 50);
    // The scale doubles the inner node's offset and size: its box starts at 100 + 5 * 2 = 110 and
    // 50 + 5 * 2 = 60, and its 10 by 20 becomes 20 by 40.
    holder->setScale(2);
    addChild(holder);
    Node* inner = Node::create();
    inner->setTag(21);
    inner->setContentSize({10, 20});
    inner->setPosition(5, 5);
    holder->addChild(inner);
    Node* hidden = Node::create();
    hidden->setTag(22);
    hidden->setVisible(false);
    holder->addChild(hidden);
    Node* flat = Node::create();
    flat->setTag(23);
    // A zero scale shrinks what lies below to a point, so the child is expected as visible by its
    // own flag and yet not shown.
    flat->setScale(0);
    holder->addChild(flat);
    Node* underFlat = Node::create();
    underFlat->setTag(24);
    flat->addChild(underFlat);
    if (Label* label = Label::create()) {
      label->setTag(25);
      label->setString("caf\xC3\xA9 \xFF\xC0\xAF!");  // a broken byte and an overlong slash
      label->setOpacity(0);
      addChild(label);
    }
  }
  bool onTouchBegan(Touch&) override { return true; }
  void onTouchEnded(Touch&) override {
    // The move lasts half a second, far longer than a tap, so its tag is still among the running
    // actions when the tree is dumped right after.
    runAction(MoveBy::create(0.5f, {10, 0}))->setTag(5);
    AudioEngine::instance().playEffect("Music/buttonSub.mp3");
    keyValueStore().setInteger("Taps", keyValueStore().getInteger("Taps", 0) + 1);
  }
};

class TapGame : public Application {
 public:
  bool launch() override {
    Scene* scene = Scene::create();
    scene->addChild(TapLayer::create());
    Director::instance().runWithScene(scene);
    return true;
  }
  // Stopping the director's animation is what makes a later "advance" leave the game's time
  // unchanged.
  void enterBackground() override { Director::instance().stopAnimation(); }
  void enterForeground() override { Director::instance().startAnimation(); }
};

class DriverTest : public ::testing::Test {
 protected:
  std::string run(const std::string& script, bool expectSuccess = true) {
    std::ostringstream out;
    {
      // The driver receives a bare pointer while the fixture owns the game, so this inner block
      // destroys the driver before the game is reset.
      host::Driver driver(out, [this] {
        game = std::make_unique<TapGame>();
        return game.get();
      });
      EXPECT_TRUE(driver.start({}));
      std::istringstream in(script);
      std::string error;
      // A script that should fail passes through here too; its message is kept for the test to
      // compare.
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
  // The two answers are queued before time moves, and the polls use them in order, 4 and then 9.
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
  // The next poll is due at 3.0 s, and 3.0 - 2.533 leaves 0.467.
  EXPECT_EQ(timers,
            R"({"dump":"timers","time":2.533,"timers":[{"node":"TapLayer","callback":"AskJava","interval":1.0,)"
            R"("next":0.467,"repeating":true}]})");
}

// The tree dump gives each node's box on the screen after its parents'
// transforms, whether it is drawn, and a label's text as valid UTF-8.
TEST_F(DriverTest, TheTreeDumpShowsBoxesVisibilityTextAndRunningActionTagsAndBackgroundStopsTime) {
  std::string output = run(
      "tap 5 5\n"
      "background\n"
      "advance 3\n"
      "dump tree\n");
  auto hasNode = [&](const std::string& json) {
    EXPECT_NE(output.find(json), std::string::npos) << json << "\n" << output;
  };
  hasNode(R"("class":"TapLayer","tag":7,"z":0,"x":0.0,"y":0.0,"box":[0.0,0.0,480.0,800.0],"opacity":255,)"
          R"("visible":true,"shown":true,"actions":[5])");
  hasNode(R"("tag":21,"z":0,"x":5.0,"y":5.0,"box":[110.0,60.0,20.0,40.0],"opacity":255,"visible":true,"shown":true})");
  hasNode(R"("tag":22,"z":0,"x":0.0,"y":0.0,"box":[100.0,50.0,0.0,0.0],"opacity":255,"visible":false,"shown":false})");
  hasNode(R"("tag":24,"z":0,"x":0.0,"y":0.0,"box":[100.0,50.0,0.0,0.0],"opacity":255,"visible":true,"shown":false})");
  // The two bytes of the accented letter are valid and stay, while FF, C0 and AF are each replaced
  // by the mark U+FFFD, which makes three.
  hasNode("\"text\":\"caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!\"");
  // Just the tap's two frames count, 2 / 60 = 0.033; the three seconds asked for in the background
  // add nothing.
  EXPECT_NE(output.find(R"("time":0.033)"), std::string::npos) << output;
}

TEST_F(DriverTest, DataAndSoundDumpsListTheStoreAndEveryPlay) {
  std::string output = run(
      "tap 5 5\n"
      "tap 5 5\n"
      "dump data\n"
      "dump sounds\n");
  std::istringstream lines(output);
  std::string data, sounds;
  std::getline(lines, data);
  std::getline(lines, sounds);
  // The comparison stops before the "memory" part, whose values are not fixed here. Two taps take
  // four frames, 4 / 60 = 0.067, and leave a count of 2.
  EXPECT_EQ(data.substr(0, data.find(R"(,"memory":{)")), R"({"dump":"data","time":0.067,"store":{"Taps":2})");
  EXPECT_NE(data.find(R"("windowType":)"), std::string::npos) << data;
  EXPECT_EQ(sounds,
            R"({"dump":"sounds","time":0.067,"played":[{"kind":"effect","file":"Music/buttonSub.mp3"},)"
            R"({"kind":"effect","file":"Music/buttonSub.mp3"}]})");
}

TEST_F(DriverTest, AScreenshotStepWritesThePictureOfTheRunningScene) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ludora-driver-test-shot.png";
  // Removes the picture of an earlier run, so that the one loaded below must come from this
  // script.
  std::filesystem::remove(file);
  run("advance 0.1\nscreenshot " + file.string() + "\n");
  SDL_Surface* shot = IMG_Load(file.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  // A PNG may load in various pixel layouts; converting to ARGB8888 lets the pixels be compared as
  // plain 32-bit numbers.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  // The pitch is the length of a row in bytes and may include padding, so a quarter of it, not the
  // width, is the step between rows.
  auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]; };
  EXPECT_EQ(argb->w, 480);
  EXPECT_EQ(argb->h, 800);
  // Picture rows count from the top, so row 750 of 800 lies 50 above the bottom, inside the
  // square. Column 200 is to the right of it and stays black.
  EXPECT_EQ(pixel(50, 750), 0xFF00FF00u);  // the green square at the bottom left
  EXPECT_EQ(pixel(200, 750), 0xFF000000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);

  run("screenshot /nonexistent-folder/shot.png\n", false);
  EXPECT_NE(lastError.find("cannot write /nonexistent-folder/shot.png"), std::string::npos) << lastError;
}

TEST_F(DriverTest, AnUnknownStepStopsTheScriptWithAClearMessage) {
  run("advance 1\nfly 3\n", false);
  EXPECT_EQ(lastError, "line 2: unknown step 'fly'");
  // A new driver runs this script, so its line count starts again at 1.
  run("tap 1\n", false);
  EXPECT_EQ(lastError, "line 1: 'tap' takes 2 number(s)");
}

}  // namespace
