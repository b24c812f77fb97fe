// From the title into a level and back, as a player taps through it.
#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "engine/media/widgets/Button.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"

namespace {

class PlayFlowTest : public meta_testing::MetaFixture {};

TEST_F(PlayFlowTest, TitleToMapToALevelAndBackToTheMapTheTitleAndOutOfTheApp) {
  startDevice(3);
  showTitle();
  advance(1.2);
  ASSERT_EQ(audio().currentMusic(), "Music/MainBGM.mp3");

  tap(240, 120);  // Play
  ASSERT_TRUE(advanceUntil(1, [] { return !engine::Director::instance().isInTransition(); }));
  LevelChooseLayer* map = running<LevelChooseLayer>();
  ASSERT_NE(map, nullptr);
  advance(0.5);

  // A lock takes no tap; level 2's button opens level index 1.
  const engine::Vec2 lock = LevelChooseLayer::LevelPosition(LevelChooseLayer::ReadLayout(), 3);
  tap(lock.x, lock.y);
  advance(0.1);
  EXPECT_EQ(running<LevelChooseLayer>(), map);
  audio().clear();
  tapNode(levelButton(map, 1));
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  EXPECT_EQ(audio().currentMusic(), "") << "the map's music stops";
  EXPECT_EQ(GlobalData::instance().GetCurrentLevel(), 1);
  EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::ToLevelScene);
  EXPECT_NE(running<LoadingTransformLayer>(), nullptr);
  ASSERT_TRUE(advanceUntil(2, [] { return running<BlastPlayingScene>() != nullptr; }));
  advance(1);

  pressBack();  // the level's Back goes to the map
  ASSERT_TRUE(advanceUntil(1, [] { return !engine::Director::instance().isInTransition(); }));
  map = running<LevelChooseLayer>();
  ASSERT_NE(map, nullptr);
  EXPECT_FLOAT_EQ(map->getViewStartHeight(), levelButton(map, 0)->getPositionY() + 40)
      << "the view starts on button number 1, the level before the one played";
  advance(1);

  pressBack();  // the map's Back goes to the title
  EXPECT_NE(running<EntryGameLayer>(), nullptr);
  advance(0.6);
  EXPECT_FALSE(director().isInTransition());

  java().clearCalls();
  pressBack();  // the title's Back leaves the app
  EXPECT_EQ(java().countOf("GoogleExitGame"), 1u);
}

}  // namespace
