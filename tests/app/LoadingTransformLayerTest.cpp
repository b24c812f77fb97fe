// The loading screen: its pictures, the decoration it draws, and where it
// goes after 0.6 s.
#include <filesystem>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "support/AppFixture.h"

namespace {

using testing_support::AppFixture;

// Runs the loading layer in a real director and inspects the scene tree that results. SetUp loads
// the player data and registers the caption animation, and only then may a test call show(), which
// runs the scene and returns its layer. The tests steer the layer from outside: picture files and
// the random source decide the decoration, and the window type in the shared GlobalData decides
// which scene follows once advance() has moved time past the delay.
GlobalData& data() { return GlobalData::instance(); }

class LoadingTransformLayerTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    data().LoadPlayerData();
    // The caption as the boot screen registers it, with a small sheet of the test fixtures.
    std::filesystem::create_directories(assets() / "Export");
    // copy_file without options throws when the source is missing or the target exists, so this
    // needs an assets directory that does not hold these files yet.
    for (const char* file : {"Blink0.png", "Blink0.plist"})
      std::filesystem::copy_file(testing_support::fixturePath(std::string("anim/Export/") + file),
                                 assets() / "Export" / file);
    // Two movements with different frames, so that the check for movement index 0 has another
    // index to tell it from.
    writeAsset("Export/LoadingTxtAnimation.ExportJson",
               R"({"format":"ludora-armature","version":1,"name":"LoadingTxtAnimation","size":[120,40],)"
               R"("movements":[{"name":"Animation1","duration":0.8,"loop":true,"frames":["Blink_0.png"]},)"
               R"({"name":"Animation2","duration":0.8,"loop":true,"frames":["Blink_1.png"]}]})");
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs without the
    // caption.
    ASSERT_TRUE(engine::ArmatureDataManager::instance().registerAnimation(
        "Export/Blink0.png", "Export/Blink0.plist", "Export/LoadingTxtAnimation.ExportJson"));
  }

  // Gives nullptr unless the scene holds exactly one child of the right type, so callers assert
  // before using it. The layer stays part of the running scene; callers must not delete it.
  LoadingTransformLayer* show() {
    director().runWithScene(LoadingTransformLayer::scene());
    engine::Scene* scene = director().getRunningScene();
    return scene->getChildrenCount() == 1 ? dynamic_cast<LoadingTransformLayer*>(scene->getChildren()[0]) : nullptr;
  }

  // Takes the first sprite that is not the background. An empty string means the layer shows no
  // decoration.
  static std::string decorationOf(LoadingTransformLayer* layer) {
    for (engine::Node* child : layer->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() != "Loading_Bg.png")
        return sprite->getPictureName();
    return "";
  }
};

TEST_F(LoadingTransformLayerTest, ShowsTheBackgroundOneDecorationAndTheAnimatedCaption) {
  LoadingTransformLayer* layer = show();
  ASSERT_NE(layer, nullptr);
  // The pictures made while counting are not shown.
  ASSERT_EQ(layer->getChildrenCount(), 3u);
  auto* background = dynamic_cast<engine::Sprite*>(layer->getChildren()[0]);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getPictureName(), "Loading_Bg.png");
  EXPECT_EQ(background->getPosition(), engine::Vec2(240, 400));
  EXPECT_EQ(background->getLocalZOrder(), 0);

  auto* decoration = dynamic_cast<engine::Sprite*>(layer->getChildren()[1]);
  ASSERT_NE(decoration, nullptr);
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
  // which of the numbered pictures was drawn does not matter here.
  EXPECT_EQ(decoration->getPictureName().rfind("Loading_Element_", 0), 0u);
  EXPECT_EQ(decoration->getPosition(), engine::Vec2(240, 530));
  EXPECT_EQ(decoration->getLocalZOrder(), 1);

  auto* caption = dynamic_cast<engine::Armature*>(layer->getChildren()[2]);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getArmatureName(), "LoadingTxtAnimation");
  EXPECT_EQ(caption->getPosition(), engine::Vec2(240, 270));
  EXPECT_EQ(caption->getLocalZOrder(), 1);
  EXPECT_EQ(caption->getAnimation()->getCurrentMovementIndex(), 0);
}

// The picture number is draw % count + 1, where count stops at the first gap. With 4 and 5 gone
// the count is 3, so a draw of 7 gives 7 % 3 + 1 = 2; with only 2 gone the count is 1, although 3
// to 5 exist.
TEST_F(LoadingTransformLayerTest, TheDecorationIsDrawnAmongThePicturesUpToTheFirstMissingOne) {
  struct Row {
    std::string what;
    std::vector<int> missing;
    int draw;  // the rand() value
    std::string shown;
  };
  const std::vector<Row> rows = {
      {"all five, 7 % 5 + 1", {}, 7, "Loading_Element_3.png"},
      {"all five, 4 % 5 + 1", {}, 4, "Loading_Element_5.png"},
      {"only the first three, 7 % 3 + 1", {4, 5}, 7, "Loading_Element_2.png"},
      {"only the first three, 5 % 3 + 1", {4, 5}, 5, "Loading_Element_3.png"},
      {"the second missing: only the first", {2}, 7, "Loading_Element_1.png"},
      {"none: no decoration", {1, 2, 3, 4, 5}, 7, ""},
  };
  for (const Row& row : rows) {
    // Earlier rows deleted files, so each row starts again from all five.
    for (int k = 1; k <= 5; ++k) writePicture("Loading_Element_" + std::to_string(k) + ".png", 200, 200);
    for (int k : row.missing) removeAsset("Loading_Element_" + std::to_string(k) + ".png");
    // Textures cached by an earlier row could otherwise stand in for files removed from disk.
    engine::TextureCache::instance().removeAll();
    // The raw pointer is kept to read drawn() later. The unique_ptr owns the object, so the
    // pointer is good only while this source stays installed.
    auto* draws = new engine::ScriptedRandom({row.draw});
    engine::setRandomSource(std::unique_ptr<engine::RandomSource>(draws));
    LoadingTransformLayer* layer = show();
    ASSERT_NE(layer, nullptr) << row.what;
    EXPECT_EQ(decorationOf(layer), row.shown) << row.what;
    // With no picture to choose from, no random value may be used up at all.
    EXPECT_EQ(draws->drawn(), row.shown.empty() ? 0u : 1u) << row.what;
  }
}

// 200 runs over five pictures give about 40 each, so a bound of 20 leaves wide room for chance
// while still catching a picture that is hardly ever drawn.
TEST_F(LoadingTransformLayerTest, EveryDecorationIsDrawnWithTheChanceRandGivesIt) {
  // Six slots let the picture numbers 1 to 5 serve as indexes directly; slot 0 stays unused.
  std::vector<int> shown(6, 0);
  for (int run = 0; run < 200; ++run) {
    LoadingTransformLayer* layer = show();
    std::string picture = decorationOf(layer);
    ASSERT_FALSE(picture.empty());
    // "Loading_Element_" has 16 characters, so index 16 is the digit. This holds only while the
    // numbers have one digit.
    ++shown[picture[16] - '0'];
  }
  for (int k = 1; k <= 5; ++k) EXPECT_GT(shown[k], 20) << k;
}

TEST_F(LoadingTransformLayerTest, AfterPointSixSecondsItGoesToTheMapForWindowTypeTwoElseToALevel) {
  struct Row {
    int windowType;
    bool toMap;
  };
  for (Row row : {Row{2, true}, Row{3, false}, Row{0, false}, Row{13, false}}) {
    data().setWindowType(WindowType::ToLevelScene);
    // The comma operator runs show() first and drops its result, so the scene read afterwards is
    // the loading scene just started.
    engine::Scene* loading = (show(), director().getRunningScene());
    data().setWindowType(row.windowType);  // read when the timer fires
    advance(0.58);
    EXPECT_EQ(director().getRunningScene(), loading) << row.windowType;
    // The total is now 0.62 s, just past the delay, where 0.58 s was just short of it.
    advance(0.04);
    engine::Scene* next = director().getRunningScene();
    ASSERT_NE(next, loading) << row.windowType;
    // The map scene also holds its heads-up display, after the map.
    ASSERT_GE(next->getChildrenCount(), 1u);
    engine::Node* layer = next->getChildren()[0];
    EXPECT_EQ(dynamic_cast<LevelChooseLayer*>(layer) != nullptr, row.toMap) << row.windowType;
    EXPECT_EQ(dynamic_cast<BlastPlayingScene*>(layer) != nullptr, !row.toMap) << row.windowType;
    EXPECT_TRUE(director().isInTransition());
    // The fade began somewhere within the last 0.04 s step, so 0.31 s more is enough to finish it.
    advance(0.31);
    EXPECT_FALSE(director().isInTransition()) << "a 0.3 s fade";
  }
}

}  // namespace
