/*
 * Checks the popup that gives coins for watched videos, opened either from the map or inside a
 * level. openPopup builds the parent that the window type asks for, videoEnds scripts how a video
 * ends and plays it through the Watch button, and the outcome is read from the payment counter of
 * the fake map or the calls of the level probe. On the map one video ends the popup, in a level
 * the third does. The last test swaps the fake for the real map display to follow the coins into
 * the balance.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/WatchCoinLayer.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace meta_testing {
namespace {

// The map's heads-up display as the popup sees it: pays for a video.
class FakeMapDisplay : public engine::Layer, public MapVideoCoinOpener {
 public:
  static FakeMapDisplay* create() { return engine::create<FakeMapDisplay>(); }
  void GetCoinContinuePlayGame() override { ++paid; }
  int paid = 0;
};

class WatchCoinLayerTest : public MetaFixture {
 protected:
  // The base fixture comes first because the bridge answer is laid on top of it. A ready video is
  // the default here, since a Watch button that is disabled when the popup opens would stop
  // videoEnds.
  void SetUp() override {
    MetaFixture::SetUp();
    java().answer("GetVideoADStatus", 1);
  }
  // On the fake map display for window type 0, on the level probe otherwise.
  WatchCoinLayer* openPopup(int windowType, engine::Node* parent = nullptr) {
    // Without a parent both candidates are built, so a test can also see that the other one was
    // not called. A caller that passes a parent gets neither and must set map and level itself if
    // it needs them.
    if (!parent) {
      map = FakeMapDisplay::create();
      scene()->addChild(map);
      level = addOpener();
      parent = windowType == WatchCoinLayer::FromMap ? static_cast<engine::Node*>(map) : level;
    }
    popup = openOn<WatchCoinLayer>(parent, windowType);
    // Lets the popup slide in before its buttons are tapped.
    advance(0.4);
    return popup.get();
  }
  void videoEnds(int status) {
    // The answer is scripted before the tap, because the 0.55 s that follow take in the first
    // poll. The Watch button must be enabled when this is called.
    java().answerSequence("GetVideoADPlayStatus", {status});
    tapNode(popup->getWatchButton());
    advance(0.55);
  }
  // Uses both pointers, so it fits only after an openPopup call without a parent.
  void clear() {
    map->removeFromParent();
    level->removeFromParent();
  }

  FakeMapDisplay* map = nullptr;
  OpenerProbe* level = nullptr;
  engine::RefPtr<WatchCoinLayer> popup;
};

TEST_F(WatchCoinLayerTest, OnTheMapOneVideoWatchedOrNotLeadsToTheDisplaysPayment) {
  for (int status : {1, 2}) {
    SCOPED_TRACE(status);
    java().clearCalls();
    GlobalData::instance().SetLevelOfCurrent(8);
    openPopup(WatchCoinLayer::FromMap);
    videoEnds(status);
    ASSERT_EQ(java().callsTo("UmengLevelCount").size(), 1u);
    EXPECT_EQ(java().callsTo("UmengLevelCount")[0].arguments, (std::vector<int>{4, 8}));
    EXPECT_EQ(java().callsTo("PlayVideoAD")[0].arguments, std::vector<int>{1});
    EXPECT_EQ(popup->getVideosEnded(), 1);
    EXPECT_FALSE(popup->getWatchButton()->isEnabled());
    // The wait and the slide take 0.8 s together: 0.7 s falls short of that and 0.9 s passes it,
    // which pins the payment to the end of the slide.
    advance(0.7);
    EXPECT_EQ(map->paid, 0);
    advance(0.2);  // 0.5 s wait and 0.3 s slide
    EXPECT_EQ(map->paid, 1);
    EXPECT_FALSE(onScreen(popup.get()));
    clear();
  }
}

TEST_F(WatchCoinLayerTest, InALevelThePopupStaysForThreeVideosThenResumesPlay) {
  openPopup(WatchCoinLayer::FromLevel);
  for (int video = 1; video <= 2; ++video) {
    // The first video ends with 1 and the second with 2, so an end of either kind counts towards
    // the three.
    videoEnds(video == 1 ? 1 : 2);
    advance(1);
    EXPECT_TRUE(onScreen(popup.get()));
    EXPECT_FALSE(popup->getWatchButton()->isEnabled());
    advance(4);  // the 5 s check finds a video ready
    EXPECT_TRUE(popup->getWatchButton()->isEnabled());
  }
  EXPECT_TRUE(level->calls.empty());
  videoEnds(1);
  advance(0.9);
  EXPECT_EQ(level->calls, std::vector<std::string>{"GetCoinContinuePlayGame"});
  EXPECT_FALSE(onScreen(popup.get()));
}

TEST_F(WatchCoinLayerTest, CloseResumesALevelAndPaysNothingOnTheMap) {
  struct Row {
    int windowType;
    int levelCalls, mapPaid;
  };
  for (Row row : {Row{WatchCoinLayer::FromMap, 0, 0}, Row{WatchCoinLayer::FromLevel, 1, 0}}) {
    SCOPED_TRACE(row.windowType);
    openPopup(row.windowType);
    setBalance(77);
    tapNode(popup->getCloseButton());
    // A video asked for while the popup leaves must change neither the calls nor the balance.
    popup->NextSceneCallBack(nullptr);
    advance(0.35);
    EXPECT_FALSE(onScreen(popup.get()));
    EXPECT_EQ(level->count("GetCoinContinuePlayGame"), row.levelCalls);
    EXPECT_EQ(map->paid, row.mapPaid);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), 77);
    clear();
  }
}

TEST_F(WatchCoinLayerTest, ThePopupCallsOnlyAParentThatIsTheOpenerItsWindowTypeNames) {
  level = addOpener();
  map = FakeMapDisplay::create();
  scene()->addChild(map);
  openPopup(WatchCoinLayer::FromMap, level);  // a stale window type: the map's, on a level
  videoEnds(1);
  advance(1);
  EXPECT_FALSE(onScreen(popup.get()));
  // The probe does record GetCoinContinuePlayGame when a level popup calls it, so an empty list
  // means that the popup left without calling its parent.
  EXPECT_TRUE(level->calls.empty());
}

TEST_F(WatchCoinLayerTest, TheWatchButtonWaitsForAVideoAndTheCoinCountStaysAsBuilt) {
  java().answer("GetVideoADStatus", 0);
  setBalance(12);
  openPopup(WatchCoinLayer::FromMap);
  EXPECT_FALSE(popup->getWatchButton()->isEnabled());
  EXPECT_EQ(popup->getWatchButton()->getShownPictureName(), "Bonus_Buffering.png");
  EXPECT_EQ(popup->getCoinLabel()->getString(), "12");
  setBalance(40);
  java().answer("GetVideoADStatus", 1);
  // Together with the 0.4 s spent in openPopup this makes 5.1 s, just past the first check.
  advance(4.7);  // the check every 5 s
  EXPECT_TRUE(popup->getWatchButton()->isEnabled());
  EXPECT_EQ(popup->getCoinLabel()->getString(), "12");
}

TEST_F(WatchCoinLayerTest, OnTheRealDisplayAWatchedVideoPaysTenCoinsOrOffersToDoubleThem) {
  for (int ready : {0, 1}) {
    SCOPED_TRACE(ready);
    startDevice(5, 0);
    showMap();
    ChooseLevelUpShow* hud = display();
    ASSERT_NE(hud, nullptr);
    java().answer("GetVideoADStatus", 1);
    openPopup(WatchCoinLayer::FromMap, hud);
    java().answerSequence("GetVideoADPlayStatus", {1});
    tapNode(popup->getWatchButton());
    // Readiness changes only after the tap: the popup needed a ready video for its own button,
    // while this answer decides whether the display offers to double the coins.
    java().answer("GetVideoADStatus", ready);
    // Covers the poll at about 0.5 s, the 0.5 s wait and the 0.3 s slide, 1.3 s in all.
    advance(1.4);
    EXPECT_EQ(hud->getChildByTag<WatchVideoDoubleLayer>(ChooseLevelUpShow::PopupTag) != nullptr, ready == 1);
    advance(3);
    // With the doubling offer open the 10 coins are still undecided, so the balance stays at 0.
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), ready ? 0 : 10);
  }
}

}  // namespace
}  // namespace meta_testing
