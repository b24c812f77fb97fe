/*
 * Checks the offer that follows a lost level: watch a video to go on, or close it and move to the
 * coin offer. openOffer stores the kind of loss, opens the offer on a recording level probe and
 * keeps a reference, so the offer can still be asked about after it has left the screen. The
 * scripted Java bridge stands in for the video player. A tap sends PlayVideoAD, polled status
 * answers decide the end, and the result is read from the calls the level recorded.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "meta/WatchAdLayer.h"

namespace meta_testing {
namespace {

class WatchAdLayerTest : public MetaFixture {
 protected:
  WatchAdLayer* openOffer(int failType = FailType::OutOfMoves) {
    // The kind of loss reaches the offer through GlobalData and not as an argument of openOn, so
    // it has to be set before the offer is built.
    GlobalData::instance().SetFailType(failType);
    level = addOpener();
    offer = openOn<WatchAdLayer>(level, 0, 4, 102);
    return offer.get();
  }

  OpenerProbe* level = nullptr;
  engine::RefPtr<WatchAdLayer> offer;
};

TEST_F(WatchAdLayerTest, TheTitleAndTheTextFollowTheKindOfLoss) {
  struct Row {
    int failType;
    const char* title;
    const char* text;
  };
  for (Row row : {Row{FailType::OutOfMoves, "Continue_Title1.png", "QX_VideoAd_MoveTxt.png"},
                  Row{FailType::Bomb, "Continue_Title2.png", "Revive_Bomb.png"}}) {
    SCOPED_TRACE(row.failType);
    openOffer(row.failType);
    EXPECT_EQ(offer->getTitle()->getPictureName(), row.title);
    EXPECT_EQ(offer->getTitle()->getPosition(), engine::Vec2(250, 560));
    EXPECT_EQ(offer->getText()->getPictureName(), row.text);
    EXPECT_EQ(offer->getText()->getPosition(), engine::Vec2(300, 440));
    EXPECT_EQ(offer->getBoard()->getPosition(), engine::Vec2(240, 440));
    EXPECT_FLOAT_EQ(offer->getBoard()->getScale(), 1.1f);
    level->removeFromParent();
  }
}

TEST_F(WatchAdLayerTest, AWatchedVideoContinuesWithThreeMovesAndAnyOtherEndOpensTheCoinOffer) {
  struct Row {
    int status;  // the poll's answer after one "still playing"; -1: the method cannot be found
    const char* call;
  };
  for (Row row : {Row{1, "ContinueGameStart(3)"}, Row{2, "MovesZeroToOver"}, Row{0, nullptr}, Row{-1, nullptr}}) {
    SCOPED_TRACE(row.status);
    // A missing method is told apart from an answer of 0, yet both must leave the offer waiting.
    java().setMissing("GetVideoADPlayStatus", row.status < 0);
    java().answerSequence("GetVideoADPlayStatus", {0, row.status});
    java().clearCalls();
    GlobalData::instance().setCurrentLevel(6);
    openOffer();
    tapNode(offer->getWatchButton());
    ASSERT_EQ(java().callsTo("UmengLevelCount").size(), 1u);
    EXPECT_EQ(java().callsTo("UmengLevelCount")[0].arguments, (std::vector<int>{3, 6}));
    ASSERT_EQ(java().callsTo("PlayVideoAD").size(), 1u);
    EXPECT_EQ(java().callsTo("PlayVideoAD")[0].arguments, std::vector<int>{3});
    // Later rows expect the same value although advance() has run in between, so the clock behind
    // this record does not follow advance().
    EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), static_cast<std::uint32_t>(kStartUnixTime + 30));
    advance(1.05);  // two poll answers
    EXPECT_TRUE(level->calls.empty());
    advance(0.3);  // the slide up
    if (row.call) {
      EXPECT_EQ(level->calls, std::vector<std::string>{row.call});
      EXPECT_FALSE(onScreen(offer.get()));
    } else {
      // Neither 0 nor a missing method settles anything: the poll stays scheduled and the level
      // has heard nothing.
      EXPECT_TRUE(offer->isScheduled("CheckTheRewardNum"));
      EXPECT_TRUE(onScreen(offer.get()));
    }
    level->removeFromParent();
    java().setMissing("GetVideoADPlayStatus", false);
  }
}

TEST_F(WatchAdLayerTest, CloseHandsTheLevelToTheCoinOfferOnceAndTouchesReachTheLevel) {
  openOffer();
  int heard = 0;
  engine::TouchHandlers beneath;
  beneath.began = [&](engine::Touch&) { return ++heard > 0; };
  level->addTouchListener(std::move(beneath), false);
  // If the offer swallowed touches, the listener on the level would count 0 here.
  tap(100, 100);
  EXPECT_EQ(heard, 1);

  tapNode(offer->getCloseButton());
  offer->ReturnToolCallBack(nullptr);
  // With 1 scripted, a poll still running would end in ContinueGameStart(3), so the single
  // MovesZeroToOver shows that the first tap on Close decided.
  java().answer("GetVideoADPlayStatus", 1);
  offer->NextSceneCallBack(nullptr);  // a video started while it leaves gives nothing
  advance(1);
  EXPECT_EQ(level->calls, std::vector<std::string>{"MovesZeroToOver"});
  EXPECT_EQ(java().countOf("PlayVideoAD"), 0u);
}

}  // namespace
}  // namespace meta_testing
