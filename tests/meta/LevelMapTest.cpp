// The level map as it is built: tiles, one button or lock per level with its
// number and stars, the glow and guide on the highest unlocked level, the
// clouds, and where the view starts.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/core/FileSystem.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"

namespace {

using meta_testing::MetaFixture;

// Buttons and locks keep the order of the layer's children, which the tests read as level order:
// buttons[i] is level index i and locks[0] is the first level still locked.
struct MapContent {
  std::vector<engine::Button*> buttons;
  std::vector<engine::Sprite*> locks;
  engine::Sprite* guide = nullptr;
};

// Sorts the layer's children by type and picture. A button is an unlocked level, the guide is
// known by its picture name, and whatever other sprite remains is taken for a lock, so a new kind
// of sprite on this layer would be counted as a lock and upset the totals.
MapContent contentOf(const LevelChooseLayer* map) {
  MapContent content;
  for (engine::Node* child : map->getButtonLayer()->getChildren()) {
    if (auto* button = dynamic_cast<engine::Button*>(child)) {
      content.buttons.push_back(button);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      if (sprite->getPictureName() == "level_scene_LevelGuide.png")
        content.guide = sprite;
      else
        content.locks.push_back(sprite);
    }
  }
  return content;
}

// The first label found is the number; a node without a label gives an empty string.
std::string numberOn(const engine::Node* node) {
  for (engine::Node* child : node->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
  return "";
}

// The pictures a button carries (glow, stars), in order.
std::vector<std::string> picturesOn(const engine::Node* node) {
  std::vector<std::string> names;
  for (engine::Node* child : node->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) names.push_back(sprite->getPictureName());
  return names;
}

// Gives one string per tile, from the bottom block up, such as "Level_Bg_1.png+Level_Path_1.png".
// A tile is a direct child whose picture name starts with Level_Bg_; extra pictures lying on a
// tile are its children and so do not count as tiles. Only the first picture on the tile is named,
// and a tile without one ends in a bare "+".
std::vector<std::string> tilesOf(const LevelChooseLayer* map) {
  std::vector<std::string> tiles;
  for (engine::Node* child : map->getMapLayer()->getChildren())
    if (auto* tile = dynamic_cast<engine::Sprite*>(child); tile && tile->getPictureName().rfind("Level_Bg_", 0) == 0) {
      std::vector<std::string> onTile = picturesOn(tile);
      tiles.push_back(tile->getPictureName() + "+" + (onTile.empty() ? "" : onTile.front()));
    }
  return tiles;
}

class LevelMapTest : public MetaFixture {};

TEST_F(LevelMapTest, AFirstTimePlayerSeesOneGlowingButtonWithTheGuideAndLocksAboveOnRepeatingTiles) {
  LevelChooseLayer* map = showMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getLevelsShown(), 2145);
  // 178 tiles are 29 rounds of six and four more. 29 rounds of 4800 points make 139200, and the
  // four tiles bring the height to 142400.
  EXPECT_EQ(map->getBackgroundCount(), 178);
  EXPECT_EQ(map->getMapHeight(), 178 * 800);

  MapContent content = contentOf(map);
  ASSERT_EQ(content.buttons.size(), 1u);
  // One button and 2144 locks make up the 2145 levels shown.
  ASSERT_EQ(content.locks.size(), 2144u);
  engine::Button* first = content.buttons[0];
  EXPECT_EQ(first->getActionTag(), 0);
  EXPECT_EQ(numberOn(first), "1");
  EXPECT_EQ(picturesOn(first), (std::vector<std::string>{"light1.png"})) << "the glow, and no stars yet";
  EXPECT_EQ(numberOn(content.locks.back()), "2145");
  EXPECT_TRUE(content.locks.back()->getChildren().size() == 1) << "a lock carries its number only";
  ASSERT_NE(content.guide, nullptr);
  EXPECT_EQ(content.guide->getPosition(), first->getPosition() + engine::Vec2(0, 50));

  // Everything scales in: buttons and locks in 0.4 s, the guide in 0.6 s.
  EXPECT_EQ(first->getScale(), 0);
  advance(0.45);
  EXPECT_EQ(first->getScale(), 1);
  EXPECT_EQ(content.locks[7]->getScale(), 1);
  // 0.65 s have now passed, just beyond the guide's 0.6 s.
  advance(0.2);
  EXPECT_EQ(content.guide->getScale(), 1);

  std::vector<std::string> tiles = tilesOf(map);
  ASSERT_EQ(tiles.size(), 178u);
  for (int block = 1; block <= 178; ++block) {
    // The six tile pictures repeat: block 6 gives tile 6, block 7 gives 1 again, and block 178
    // gives 177 % 6 + 1 = 4.
    int tile = (block - 1) % 6 + 1;
    EXPECT_EQ(tiles[block - 1], format64("Level_Bg_%d.png+Level_Path_%d.png", tile, tile).str()) << block;
  }
  // tilesOf() names one picture per tile, so the extra one on the first tile is checked here,
  // along with its order.
  std::vector<std::string> onFirst = picturesOn(map->getMapLayer()->getChildren()[0]);
  EXPECT_EQ(onFirst, (std::vector<std::string>{"Level_Path_1.png", "Level_Bg_1_Add.png"}));
}

TEST_F(LevelMapTest, UnlockedButtonsShowTheirStoredStarsAndStandOnTheLayoutPastTheFirstBlock) {
  // 80 unlocked levels reach past the 72 places of the layout, so indices 72 to 79 must stand one
  // block higher.
  startDevice(80);
  // Pairs of level index, counted from 0, and stars. They cover both sides of the block border at
  // 72 and the highest unlocked level, 79, which must show its star beside the glow. They are
  // stored before showMap(), since the buttons get their pictures when the map is built.
  const std::vector<std::pair<int, int>> stars = {{0, 1}, {1, 2}, {2, 3}, {72, 3}, {73, 2}, {79, 1}};
  for (auto [index, count] : stars) store().setInteger(format64("Mode1_Level%d_Star", index), count);
  LevelChooseLayer* map = showMap();
  MapContent content = contentOf(map);
  ASSERT_EQ(content.buttons.size(), 80u);
  EXPECT_EQ(content.locks.size(), 2145u - 80u);

  const std::vector<engine::Vec2> pairs = LevelChooseLayer::ReadLayout();
  ASSERT_EQ(pairs.size(), 72u);
  for (int index = 0; index < 80; ++index) {
    engine::Button* button = content.buttons[index];
    SCOPED_TRACE(index);
    EXPECT_EQ(button->getActionTag(), index);
    EXPECT_EQ(numberOn(button), std::to_string(index + 1));
    // The 72 places repeat every 4800 points, the height of six tiles. Index 75 stands at place 3,
    // raised by 4800.
    EXPECT_EQ(button->getPosition(), pairs[index % 72] + engine::Vec2(0, 4800.0f * (index / 72)));
    std::vector<std::string> expected;
    // The glow is pushed before the star because picturesOn() keeps the order of the children and
    // the vectors are compared in order.
    if (index == 79) expected.push_back("light1.png");
    for (auto [starred, count] : stars)
      if (starred == index) expected.push_back(format64("level_scene_Star%d.png", count).str());
    EXPECT_EQ(picturesOn(button), expected);
  }
  // The first lock is index 80: 80 % 72 = 8 picks the place and 80 / 72 = 1 the block.
  EXPECT_EQ(content.locks[0]->getPosition(), pairs[8] + engine::Vec2(0, 4800));
  EXPECT_EQ(numberOn(content.locks[0]), "81");
  EXPECT_EQ(content.guide->getPosition(), content.buttons[79]->getPosition() + engine::Vec2(0, 50));
  // Index 2144 is the last level shown; the path ends 200 points above it.
  EXPECT_FLOAT_EQ(map->getPathTop(), LevelChooseLayer::LevelPosition(pairs, 2144).y + 200);
}

TEST_F(LevelMapTest, TheViewStartsAboveTheButtonOfTheCurrentIndexOrOfTheHighestUnlockedLevel) {
  // A current index of 0 makes the view start at the highest unlocked level. The expected totals
  // agree with 100 levels beyond the highest one, but no fewer than 2145 and no more than 9999: 30
  // still gives 2145, 2046 gives 2146, and 10999 is held at 9999, which is then also the start
  // button.
  struct Row {
    int highest;
    int current;
    int shown;
    int startButton;  // its number
  };
  // Index k starts on button number k: the level before the one last played.
  for (Row row :
       {Row{30, 0, 2145, 30}, Row{30, 12, 2145, 12}, Row{2046, 2000, 2146, 2000}, Row{10999, 0, 9999, 9999}}) {
    SCOPED_TRACE(row.highest * 100000 + row.current);
    startDevice(row.highest);
    GlobalData::instance().setCurrentLevel(row.current);
    LevelChooseLayer* map = showMap();
    ASSERT_EQ(map->getLevelsShown(), row.shown);
    // LevelPosition() counts from 0 and the button numbers from 1, hence the minus one.
    const engine::Vec2 button = LevelChooseLayer::LevelPosition(LevelChooseLayer::ReadLayout(), row.startButton - 1);
    EXPECT_FLOAT_EQ(map->getViewStartHeight(), button.y + 40);
    EXPECT_EQ(map->getCameraMarker()->getPosition(), engine::Vec2(240, button.y + 40));
    EXPECT_EQ(map->getCloudCameraMarker()->getPosition(), engine::Vec2(240, button.y + 40));
    // Building the map sets the markers; the layers are compared after a frame in which they can
    // follow.
    frames(1);
    // The map follows its marker to the screen's middle, never showing past its ends.
    const float expected = std::clamp(400 - (button.y + 40), 800.0f - map->getMapHeight(), 0.0f);
    // A marker at 1000 puts the layer at 400 - 1000 = -600. A marker below 400 would give a
    // positive value and show space under the map, so it is held at 0.
    EXPECT_FLOAT_EQ(map->getMapLayer()->getPositionY(), expected);
    EXPECT_FLOAT_EQ(map->getCloudLayer()->getPositionY(), expected);
    advance(0.5);  // the buttons have scaled in when the player leaves
  }
}

TEST_F(LevelMapTest, CloudsDriftNearTheGuideAndStandStillAboveItAndTheirNumberStaysTheSame) {
  LevelChooseLayer* map = showMap();
  // Collects the rows, kept in the tags, of the clouds whose picture name starts with the prefix.
  // A multiset keeps duplicates, so two clouds in one row would fail the comparison below.
  auto clouds = [map](const char* prefix) {
    std::multiset<int> rows;
    for (engine::Node* child : map->getCloudLayer()->getChildren())
      if (auto* cloud = dynamic_cast<engine::Sprite*>(child); cloud && cloud->getPictureName().rfind(prefix, 0) == 0)
        rows.insert(cloud->getTag());
    return rows;
  };
  // The guide stands at 110: rows up to 1310 drift (rows 0 to 4 of 300 points).
  const std::multiset<int> drifting = {0, 1, 2, 3, 4};
  EXPECT_EQ(clouds("yun"), drifting);
  // Six clouds per tile make 1068; the five drifting ones leave 1063 that stand still.
  EXPECT_EQ(clouds("Cloud").size(), 6u * 178u - 5u);
  for (engine::Node* child : map->getCloudLayer()->getChildren())
    if (auto* cloud = dynamic_cast<engine::Sprite*>(child); cloud && cloud->getPictureName().rfind("Cloud", 0) == 0) {
      // 1310 is the guide's height of 110 plus 1200.
      EXPECT_GT(cloud->getPositionY(), 1310);
    }
  // Every drifting cloud crosses the screen within a minute and is replaced in its row.
  advance(60);
  EXPECT_EQ(clouds("yun"), drifting);
  EXPECT_EQ(clouds("Cloud").size(), 6u * 178u - 5u);
}

// A pack of our own: tiles 1 to 3 only, and no layout file.
class SparseMapTest : public testing_support::AppFixture {};

// The fixture starts from the plain application, so the pictures written here are what the map has
// to work with. That is also why the player data is loaded and the scene run by hand instead of
// through showMap().
TEST_F(SparseMapTest, AMapWithoutItsLayoutShowsItsTilesAndNoButtonsAndStillGoesBack) {
  for (int k = 1; k <= 3; ++k) {
    writePicture(format64("Level_Bg_%d.png", k).str(), 480, 800);
    writePicture(format64("Level_Path_%d.png", k).str(), 480, 800);
  }
  GlobalData::instance().LoadPlayerData();
  director().runWithScene(LevelChooseLayer::scene());
  auto* map = dynamic_cast<LevelChooseLayer*>(director().getRunningScene()->getChildren()[0]);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->getButtonLayer()->getChildren().empty());
  std::vector<std::string> firstSeven = tilesOf(map);
  // Seven tiles are two full rounds of three and the start of a third, enough to show that the
  // repeat follows the tiles found and not a fixed six.
  firstSeven.resize(7);
  EXPECT_EQ(firstSeven, (std::vector<std::string>{"Level_Bg_1.png+Level_Path_1.png", "Level_Bg_2.png+Level_Path_2.png",
                                                  "Level_Bg_3.png+Level_Path_3.png", "Level_Bg_1.png+Level_Path_1.png",
                                                  "Level_Bg_2.png+Level_Path_2.png", "Level_Bg_3.png+Level_Path_3.png",
                                                  "Level_Bg_1.png+Level_Path_1.png"}));
  advance(2);
  pressBack();
  advance(0.6);
  EXPECT_NE(dynamic_cast<EntryGameLayer*>(director().getRunningScene()->getChildByTag(EntryGameLayer::SceneTag)),
            nullptr);
}

TEST_F(SparseMapTest, AMapWithoutAnyTileBuildsEmpty) {
  GlobalData::instance().LoadPlayerData();
  director().runWithScene(LevelChooseLayer::scene());
  auto* map = dynamic_cast<LevelChooseLayer*>(director().getRunningScene()->getChildren()[0]);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(tilesOf(map).empty());
  // Lets the empty map run for a second, so that its frame updates are exercised as well as its
  // building.
  advance(1);
}

}  // namespace
