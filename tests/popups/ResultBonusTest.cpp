// The result popup's bonus: offered only for a video ready at the build, the
// video poll, the collect-or-double popup and the coins it pays.

#include <gtest/gtest.h>

#include <string>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/WatchVideoDoubleLayer.h"
#include "popups/CompleteGameLayer.h"
#include "popups/CompleteTimeShow.h"

namespace popup_testing {
namespace {

class ResultBonusTest : public PopupFixture {
 protected:
  // A won level at index 1 (no coins for its stars), the popup settled.
  CompleteGameLayer* resultWithVideo(int videoStatus) {
    java().answer("GetVideoADStatus", videoStatus);
    openLevel(1);
    GlobalData::instance().setTotalCoin(100 - GlobalData::instance().getTotalCoin());
    CompleteGameLayer* result = endLevel(true, 2);
    advance(0.3 + kFrame);
    java().clearCalls();
    audio().clear();
    return result;
  }
  static WatchVideoDoubleLayer* doubleOffer(const CompleteGameLayer* result) {
    return dynamic_cast<WatchVideoDoubleLayer*>(result->getChildByTag(800));
  }
  // Lets every coin land; the balances shown, each time the figure changed.
  // The figure must show the balance in every frame.
  std::vector<int> landings(CompleteGameLayer* result) {
    std::vector<int> shown;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      frames(1);
      const int balance = GlobalData::instance().getTotalCoin();
      EXPECT_EQ(result->getScorePanel()->getCoinLabel()->getString(), std::to_string(balance));
      if (shown.empty() || shown.back() != balance) shown.push_back(balance);
    }
    return shown;
  }
};

TEST_F(ResultBonusTest, TheBonusIsOfferedOnlyForAVideoReadyAtTheBuild) {
  CompleteGameLayer* offered = resultWithVideo(1);
  EXPECT_FLOAT_EQ(offered->getBonusButton()->getScale(), 0.8f);
  EXPECT_EQ(offered->getBonusButton()->getPosition(), engine::Vec2(390, 360));
  auto* coin = dynamic_cast<engine::Armature*>(offered->getBonusButton()->getChildren().front());
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->getAnimation()->getCurrentMovementIndex(), 1);

  CompleteGameLayer* notOffered = resultWithVideo(0);
  java().answer("GetVideoADStatus", 1);  // ready later: too late
  advance(2);
  EXPECT_FLOAT_EQ(notOffered->getBonusButton()->getScale(), 0);
  tap(390, 360);
  EXPECT_EQ(java().countOf("PlayVideoAD"), 0u);
}

TEST_F(ResultBonusTest, TheVideoIsPolledUntilItWasWatchedThenCollectOrDoubleOpensOnce) {
  CompleteGameLayer* result = resultWithVideo(1);
  GlobalData::instance().SetRelifeFlag(true);
  java().answerSequence("GetVideoADPlayStatus", {0, 2, 0, 1});
  tapOn(result->getBonusButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  EXPECT_EQ(java().countOf("PlayVideoAD"), 0u) << "the button shrinks first";
  advance(0.3 + kFrame);
  EXPECT_FLOAT_EQ(result->getBonusButton()->getScale(), 0);
  const auto started = java().callsTo("PlayVideoAD");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arguments, std::vector<int>{1});
  EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), wallClock() + 30);
  EXPECT_FALSE(GlobalData::instance().GetRelifeFlag());

  // Three answers that are not "watched" (one of them "ended without reward") keep it polling.
  advance(3 * 0.3 + kFrame);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 3u);
  EXPECT_EQ(doubleOffer(result), nullptr);
  advance(0.3);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 4u);
  advance(2 * kFrame);
  WatchVideoDoubleLayer* offer = doubleOffer(result);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getLocalZOrder(), 4);
  GlobalData& data = GlobalData::instance();
  EXPECT_EQ(data.getDoubleType(), 0);
  EXPECT_EQ(data.getDoubleCoin(), 10);
  EXPECT_EQ(data.getWindowType(), 11);
  EXPECT_EQ(result->getDoubleOfferState(), -1);
  advance(3);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 4u) << "the poll has stopped";
  int offers = 0;
  for (engine::Node* child : result->getChildren()) offers += dynamic_cast<WatchVideoDoubleLayer*>(child) ? 1 : 0;
  EXPECT_EQ(offers, 1);
}

// A second press while the button shrinks starts no second video.
TEST_F(ResultBonusTest, ADoubleTapOnBonusStartsOneVideo) {
  CompleteGameLayer* result = resultWithVideo(1);
  tapOn(result->getBonusButton());
  tapOn(result->getBonusButton());
  EXPECT_FALSE(result->getBonusButton()->isEnabled());
  advance(1);
  EXPECT_EQ(java().countOf("PlayVideoAD"), 1u);
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  EXPECT_EQ(GlobalData::instance().getDailyLevelQuest(GlobalData::VideosStartedQuest), 1);
}

// Leaving the result while its collect-or-double popup waits pays the
// watched bonus as it stands, once; collected first, it is not paid again.
TEST_F(ResultBonusTest, TheWatchedBonusIsPaidWhenTheResultLeavesBeforeItIsCollected) {
  enum class Way { Close, Back };
  for (Way way : {Way::Close, Way::Back}) {
    for (bool collectedFirst : {false, true}) {
      SCOPED_TRACE(std::string(way == Way::Close ? "close" : "back") + (collectedFirst ? ", collected" : ""));
      CompleteGameLayer* result = resultWithVideo(1);
      GlobalData::instance().SetPlayerID(77);
      java().answer("GetVideoADPlayStatus", 1);
      tapOn(result->getBonusButton());
      advance(0.6 + 2 * kFrame);
      WatchVideoDoubleLayer* offer = doubleOffer(result);
      ASSERT_NE(offer, nullptr);
      EXPECT_EQ(result->getBonusToCollect(), 10);
      advance(0.5);  // its board slides in
      if (collectedFirst) {
        tapOn(offer->getCollectButton());
        advance(0.2);  // the coins are still in the air
        EXPECT_EQ(result->getBonusToCollect(), 0);
      }
      if (way == Way::Close)
        tapOn(result->getCloseButton());
      else
        pressBack();
      advance(0.5);
      EXPECT_EQ(GlobalData::instance().getTotalCoin(), 110);
      EXPECT_EQ(stored("m_iQianBi"), 110);
      ASSERT_FALSE(transport().sent().empty());
      EXPECT_NE(transport().sent().back().request.body.find(R"(\"coin\":110)"), std::string::npos)
          << "the upload carries the bonus";
      advance(3);
      EXPECT_EQ(GlobalData::instance().getTotalCoin(), 110) << "and never twice";
      GlobalData::instance().SetPlayerID(0);
    }
  }
}

TEST_F(ResultBonusTest, AVideoEndedWithoutRewardLeavesTheOtherButtonsWorking) {
  CompleteGameLayer* result = resultWithVideo(1);
  java().answer("GetVideoADPlayStatus", 2);
  tapOn(result->getBonusButton());
  advance(2);
  EXPECT_EQ(doubleOffer(result), nullptr);
  EXPECT_GE(java().countOf("GetVideoADPlayStatus"), 5u);
  // Should the video still report "watched" later, the reward comes then.
  java().answer("GetVideoADPlayStatus", 1);
  advance(0.3 + 2 * kFrame);
  EXPECT_NE(doubleOffer(result), nullptr);
  tapOn(result->getReplayButton());
  EXPECT_TRUE(director().isInTransition());
}

TEST_F(ResultBonusTest, CollectingPaysTenAndDoublingTwentyAsTheCoinsLand) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "collected");
    const int perCoin = doubled ? 2 : 1;
    CompleteGameLayer* result = resultWithVideo(1);
    GlobalData::instance().setDoubleCoin(10);
    if (doubled)
      result->DoubleCoinsCallBack();
    else
      result->SingleCoinsCallBack();
    EXPECT_EQ(result->getCoinsExpected(), 10);
    EXPECT_EQ(effectCount("Music/GetCoin.mp3"), 1) << "at once with the first coin";
    // Each coin pays as it lands: the balance climbs in steps of one coin's worth.
    const std::vector<int> shown = landings(result);
    ASSERT_GE(shown.size(), 6u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      EXPECT_GT(shown[i], shown[i - 1]);
      EXPECT_EQ((shown[i] - shown[i - 1]) % perCoin, 0);
    }
    EXPECT_EQ(shown.front(), 100);
    EXPECT_EQ(shown.back(), 100 + 10 * perCoin);
    EXPECT_EQ(result->getCoinsLanded(), 10);
    // The coin sound repeated while they flew and stopped with the last.
    const int sounds = effectCount("Music/GetCoin.mp3");
    EXPECT_GT(sounds, 3);
    advance(1);
    EXPECT_EQ(effectCount("Music/GetCoin.mp3"), sounds);
  }
}

}  // namespace
}  // namespace popup_testing
