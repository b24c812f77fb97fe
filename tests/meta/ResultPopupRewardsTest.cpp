// The reward popups over the real result popup: the collect-or-double popup
// hands its bonus back to it, and the ad-free offer refreshes its coins.

#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/RemoveAdsLayer.h"
#include "meta/WatchVideoDoubleLayer.h"
#include "popups/CompleteGameLayer.h"
#include "popups/CompleteTimeShow.h"

namespace meta_testing {
namespace {

// Each test opens the result popup through openResult() first, since the helpers and the offers on
// top of it all work on the popup held here.
class ResultPopupRewardsTest : public MetaFixture {
 protected:
  // The result of a won level, settled, with 100 coins.
  CompleteGameLayer* openResult() {
    // The level, the win mark and the star count are in place before create() runs, so the popup
    // is built over a finished win and not over leftovers of an earlier round.
    GlobalData& data = GlobalData::instance();
    data.setCurrentLevel(1);
    data.SetPlayChance(PlayChance::MarkWon);
    data.SetStarOfLevel(1);
    result = CompleteGameLayer::create();
    if (!result) return nullptr;
    scene()->addChild(result.get(), 2, 102);
    advance(5);
    // The balance is set only after the five seconds of settling, so whatever the popup changed in
    // that time is overwritten and the tests count from exactly 100.
    setBalance(100);
    return result.get();
  }
  // Reads through the held popup without a check, so it may be called only after openResult() has
  // returned non-null.
  std::string coinsShown() const { return result->getScorePanel()->getCoinLabel()->getString(); }

  engine::RefPtr<CompleteGameLayer> result;
};

TEST_F(ResultPopupRewardsTest, TheBonusIsTenCoinsCollectedOrTwentyDoubled) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "collected");
    java().answer("GetVideoADStatus", 1);
    java().answer("GetVideoADPlayStatus", 1);
    ASSERT_NE(openResult(), nullptr);
    GlobalData::instance().setDoubleType(DoubleType::Coins);
    GlobalData::instance().setDoubleCoin(10);
    auto* offer = openOn<WatchVideoDoubleLayer>(result.get(), WindowType::ResultBonusVideo);
    ASSERT_NE(offer, nullptr);
    advance(0.4);
    // From 100 coins, collecting pays the plain 10 and ends at 110, while doubling pays 2 x 10 and
    // ends at 120.
    tapNode(doubled ? offer->getDoubleButton() : offer->getCollectButton());
    advance(6);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), doubled ? 120 : 110);
    EXPECT_EQ(coinsShown(), doubled ? "120" : "110");
    EXPECT_EQ(result->getChildByTag(800), nullptr);
    // Takes this round's popup off the scene before the next round creates its own and replaces
    // the held reference.
    result->removeFromParent();
  }
}

TEST_F(ResultPopupRewardsTest, AnAdFreePurchaseRefreshesTheResultsCoins) {
  ASSERT_NE(openResult(), nullptr);
  // The balance must cover the 500 coins of the offer; 700 leaves 200, which both the stored total
  // and the label have to show.
  setBalance(700);
  result->SetCoinNewNum();
  auto* offer = openOn<RemoveAdsLayer>(result.get(), WindowType::ToLevelMap);
  ASSERT_NE(offer, nullptr);
  advance(0.4);
  tapAt(worldOf(offer->getBoard(), {320, 175}));  // 24 hours for 500
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 200);
  EXPECT_EQ(coinsShown(), "200");
}

}  // namespace
}  // namespace meta_testing
