// Leaving the result popup: Replay, Close, Next and Back, and the progress
// upload whenever the popup goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"
#include "play/BlastPlayingScene.h"
#include "popups/CompleteGameLayer.h"

namespace popup_testing {
namespace {

// The cases press an exit, then read the outcome from the running scene, GlobalData, the sound log
// and the requests handed to the transport. The logs pile up during a case, so counts need a
// cleared log or an earlier count to compare with.
class ResultLeavingTest : public PopupFixture {
 protected:
  // Waits one frame past the 0.3 s slide-in, then empties the sound log so that later counts cover
  // only the leaving. The returned pointer is not retained; a case that uses the popup after its
  // exit was pressed holds it in a RefPtr.
  CompleteGameLayer* settledResult(bool won, int levelIndex, int highest = -1) {
    openLevel(levelIndex, highest);
    CompleteGameLayer* result = endLevel(won, won ? 2 : 0);
    advance(0.3 + kFrame);
    audio().clear();
    return result;
  }
  // Searches only the direct children of the running scene and gives the first of type T, or null.
  // During a scene change the incoming scene already counts as the running one, so this can find a
  // screen that is still fading in.
  template <class T>
  T* screen() const {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  // Counts over everything sent so far, not since the last call.
  std::size_t uploads() {
    std::size_t count = 0;
    for (const auto& sent : transport().sent())
      count += sent.request.body.find("\"setPlayerGameData\"") != std::string::npos ? 1 : 0;
    return count;
  }
  // Counts exact log entries, so a music stop logged with other words would not be counted.
  int musicStops() {
    const std::vector<std::string> log = audio().log();
    return static_cast<int>(std::count(log.begin(), log.end(), "music stop release"));
  }
};

TEST_F(ResultLeavingTest, ReplayStartsTheSameLevelAgainWithoutTheLoadingScreen) {
  CompleteGameLayer* result = settledResult(false, 4);
  // 7 is a marker: Close sets the window type to 2 and Next sets it to 3, so a 7 that survives
  // shows that Replay took neither path.
  GlobalData::instance().setWindowType(7);
  tapOn(result->getReplayButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  ASSERT_TRUE(director().isInTransition());
  EXPECT_NE(runningLevel(), nullptr);
  advance(0.2 + kFrame);
  EXPECT_FALSE(director().isInTransition());
  BlastPlayingScene* level = runningLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->level.levelIndex, 4);
  // 102 is the tag the popup carries, so the fresh level must have no child under it.
  EXPECT_EQ(director().getRunningScene()->getChildByTag(102), nullptr);
  EXPECT_EQ(GlobalData::instance().getWindowType(), 7);
  EXPECT_EQ(musicStops(), 0);
}

TEST_F(ResultLeavingTest, CloseGoesThroughTheLoadingScreenToTheMapOnce) {
  CompleteGameLayer* result = settledResult(true, 4);
  // Keeps the popup alive for the direct handler call below, whatever the scene change does with
  // its parent.
  engine::RefPtr<CompleteGameLayer> kept(result);
  tapOn(result->getCloseButton());
  EXPECT_EQ(GlobalData::instance().getWindowType(), 2);
  EXPECT_EQ(musicStops(), 1);
  // A second press while the scene changes: the touch never arrives, and the handler itself does nothing more.
  tapOn(result->getCloseButton());
  result->ReturnToolCallBack(nullptr);
  EXPECT_EQ(musicStops(), 1);
  // One sound comes from the first tap and one from the direct call: the handler still plays its
  // press sound but does not stop the music a second time.
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 2);
  // 0.2 s is the fade away from the popup; the rest covers the loading screen and the change to
  // the map.
  advance(0.2 + 0.6 + 0.3 + 2 * kFrame);
  EXPECT_NE(screen<LevelChooseLayer>(), nullptr);
  EXPECT_FALSE(director().isInTransition());
}

TEST_F(ResultLeavingTest, NextPlaysTheNextLevelAndTwoPressesDoNotSkipOne) {
  // With a highest level of 5 the newest level has index 4, as the highest level is counted from
  // one. Winning it raises the value to 6, which opens index 5 for Next.
  engine::RefPtr<CompleteGameLayer> result(settledResult(true, 4, 5));
  EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 6);  // the win unlocked level index 5
  tapOn(result->getNextButton());
  EXPECT_EQ(GlobalData::instance().GetCurrentLevel(), 5);
  EXPECT_EQ(GlobalData::instance().getWindowType(), 3);
  // Pressed again, and Back, in the frames of the 0.2 s scene change: the engine drops them.
  for (int again = 0; again < 3; ++again) {
    tapOn(result->getNextButton());
    pressBack();
  }
  // A press that got through would move the current level on to 6 and skip index 5.
  EXPECT_EQ(GlobalData::instance().GetCurrentLevel(), 5);
  EXPECT_EQ(GlobalData::instance().GetLevelOfCurrent(), 6);
  advance(0.2 + 0.6 + 0.3 + 2 * kFrame);
  BlastPlayingScene* level = runningLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->level.levelIndex, 5);
  EXPECT_EQ(screen<EntryGameLayer>(), nullptr);
}

TEST_F(ResultLeavingTest, NextBeyondTheLastPlayableLevelGoesToTheMap) {
  // The popup is built straight from these globals, without a level being played, so the index can
  // lie far beyond the playable ones.
  GlobalData::instance().setCurrentLevel(9999);
  GlobalData::instance().SetPlayChance(3);
  GlobalData::instance().SetStarOfLevel(1);
  CompleteGameLayer* result = CompleteGameLayer::create();
  scene()->addChild(result, 2, 102);
  frames(1);
  result->NextSceneCallBack(nullptr);
  frames(1);
  // The index must not become 10000: Next changes it only when there is a level to play.
  EXPECT_EQ(GlobalData::instance().GetCurrentLevel(), 9999);
  ASSERT_TRUE(director().isInTransition());
  EXPECT_NE(screen<LevelChooseLayer>(), nullptr) << "straight to the map";
}

TEST_F(ResultLeavingTest, BackGoesToTheTitleScreenAndKeepsTheMusic) {
  settledResult(false, 4);
  // Again a marker that Back has to leave alone.
  GlobalData::instance().setWindowType(7);
  pressBack();
  ASSERT_TRUE(director().isInTransition());
  EXPECT_NE(screen<EntryGameLayer>(), nullptr);
  // Back fades for 0.3 s, where the buttons take 0.2 s.
  advance(0.3 + kFrame);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_NE(screen<EntryGameLayer>(), nullptr);
  EXPECT_EQ(GlobalData::instance().getWindowType(), 7);
  EXPECT_EQ(musicStops(), 0);
}

TEST_F(ResultLeavingTest, TheProgressIsUploadedWheneverThePopupGoes) {
  enum class Way { Close, Replay, Next, Back };
  const Way ways[] = {Way::Close, Way::Replay, Way::Next, Way::Back};
  // Player id 0 must send nothing and 77 must send one upload, for each of the four exits.
  for (int playerId : {0, 77}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", player id " << playerId);
      GlobalData::instance().SetPlayerID(playerId);
      CompleteGameLayer* result = settledResult(true, 4);
      // Taken after the popup has settled, because the transport keeps the requests of earlier
      // rounds and of the level's own start.
      const std::size_t before = uploads();
      double fade = 0.2;
      switch (way) {
        case Way::Close: tapOn(result->getCloseButton()); break;
        case Way::Replay: tapOn(result->getReplayButton()); break;
        case Way::Next: tapOn(result->getNextButton()); break;
        case Way::Back:
          pressBack();
          fade = 0.3;
          break;
      }
      // Stops two frames short of the fade's end. The three frames that follow end one frame past
      // it, so the upload is pinned to the moment the popup goes and not to the press.
      advance(fade - 2 * kFrame);
      EXPECT_EQ(uploads(), before) << "the popup is still on screen";
      advance(3 * kFrame);
      EXPECT_EQ(uploads(), before + (playerId > 0 ? 1 : 0));
    }
  }
}

// Leaving while the coins for the stars are still in the air: they are paid,
// and the upload carries them.
TEST_F(ResultLeavingTest, CoinsStillFlyingWhenThePopupGoesArePaid) {
  GlobalData::instance().SetPlayerID(77);
  openLevel(5);
  // setTotalCoin adds its argument to the balance, so passing the difference brings it to exactly
  // 100.
  GlobalData::instance().setTotalCoin(100 - GlobalData::instance().getTotalCoin());
  CompleteGameLayer* result = endLevel(true, 3);
  // The coins take off with the first star at 0.5 s; at 0.6 s all three are expected and none has
  // landed.
  advance(0.6);
  ASSERT_EQ(result->getCoinsExpected(), 3);
  ASSERT_EQ(result->getCoinsLanded(), 0);
  tapOn(result->getCloseButton());
  advance(0.2 + 2 * kFrame);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 103);
  EXPECT_EQ(stored("m_iQianBi"), 103);
  ASSERT_EQ(uploads(), 1u);
  // The backslashes are part of the searched text: the game data travels as a JSON string inside
  // the JSON body, so its quotes are escaped.
  EXPECT_NE(transport().sent().back().request.body.find(R"(\"coin\":103)"), std::string::npos)
      << transport().sent().back().request.body;
  // Longer than the coins' flight, so a landing that still paid after the popup had gone would
  // show as more than 103.
  advance(3);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 103) << "and never twice";
}

}  // namespace
}  // namespace popup_testing
