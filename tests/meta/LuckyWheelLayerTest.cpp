/*
 * Plays the lucky wheel from its opening to the landing of the prize. A test first sets the
 * balance, the spin count and the answers about the video, because the wheel takes them up as it
 * opens; openWheel() then places it on an opener probe that records the balances it is told to
 * show. A spin ends in a collect popup, and collecting sends coins or boosters flying that count
 * when they land. The tests therefore move time on between these stages before they read balances
 * and booster counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/LevelChooseLayer.h"
#include "meta/LuckyWheelLayer.h"
#include "meta/ShopLayerTable.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace meta_testing {
namespace {

// Spins last 13, 15, 17 or 19 s; this is just past the longest, for tests that leave the draw to
// chance.
constexpr double kLongestSpin = 19.05;

class LuckyWheelLayerTest : public MetaFixture {
 protected:
  // Each call adds a new opener and lets the wheel pointer go over to the new wheel. Tests that
  // open several remove the old opener first.
  LuckyWheelLayer* openWheel() {
    opener = addOpener();
    wheel = openOn<LuckyWheelLayer>(opener, WindowType::LevelMapHud);
    advance(0.4);  // the board comes to rest
    return wheel.get();
  }
  // The default of -99 keeps a key that was never written apart from a stored 0.
  int stored(const char* key) { return store().getInteger(key, -99); }
  // The collect popup of the prize, or null.
  WatchVideoDoubleLayer* prizePopup() {
    return wheel->getChildByTag<WatchVideoDoubleLayer>(LuckyWheelLayer::PrizePopupTag);
  }
  // Needs the prize popup to be there, so the spin must have ended. It gives the popup 0.4 s
  // before tapping, as openWheel() does for the board.
  void collect() {
    WatchVideoDoubleLayer* prize = prizePopup();
    ASSERT_NE(prize, nullptr);
    advance(0.4);
    tapNode(prize->getCollectButton());
  }
  // A flying coin carries its worth as its tag, so this counts coins and not their sum: 100 paid
  // in tens gives 10.
  int coinsFlying(int worth) {
    int n = 0;
    for (engine::Node* child : wheel->getChildren()) n += child->getTag() == worth ? 1 : 0;
    return n;
  }
  // Call it before the tap that spins: the spin draws the sector first and the duration second.
  // {9, 0} means sector 9 after 13 s, and each step of the second draw adds 2 s.
  void scriptSpin(int sector, int durationDraw) {
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{sector, durationDraw}));
  }

  OpenerProbe* opener = nullptr;
  engine::RefPtr<LuckyWheelLayer> wheel;
};

TEST_F(LuckyWheelLayerTest, TheBarAndTheCounterShowTheSpinsAndTheGiftLightsAtTen) {
  struct Row {
    int spins;
    float percent;
    bool gift;
  };
  // The bar runs from 42 percent without spins to 58 at ten, not from 0 to 100. Nine spins check
  // that the gift stays dark one short of its goal.
  for (Row row : {Row{0, 42, false}, Row{3, 47, false}, Row{9, 57, false}, Row{10, 58, true}}) {
    SCOPED_TRACE(row.spins);
    GlobalData::instance().setLuckyWheelRotateTime(row.spins);
    openWheel();
    EXPECT_FLOAT_EQ(wheel->getRadialBar()->getPercentage(), row.percent);
    EXPECT_EQ(wheel->getSpinLabel()->getString(), std::to_string(row.spins));
    EXPECT_EQ(wheel->getGiftButton()->isEnabled(), row.gift);
    EXPECT_EQ(wheel->getGiftButton()->getNumberOfRunningActions(), row.gift ? 1u : 0u);
    opener->removeFromParent();
  }
  openWheel();
  EXPECT_EQ(wheel->getBoard()->getPosition(), engine::Vec2(240, 480));
  // The wheel starts half a sector off: ten sectors of 36 degrees each, so 18 is the middle of
  // one.
  EXPECT_FLOAT_EQ(wheel->getWheel()->getRotation(), -18);
  advance(0.3);
  EXPECT_EQ(wheel->getDim()->getOpacity(), 180);
}

TEST_F(LuckyWheelLayerTest, TheVideoSpinIsOfferedWhileTodaysFreeSpinIsLeftAndAVideoIsReady) {
  struct Row {
    int free;
    int ready;  // -1: the method cannot be found
    bool video;
  };
  // Both conditions are needed, so each is taken away in turn. A method that cannot be found must
  // count as no video ready.
  for (Row row : {Row{1, 1, true}, Row{1, 0, false}, Row{0, 1, false}, Row{1, -1, false}}) {
    SCOPED_TRACE(row.free * 10 + row.ready);
    GlobalData::instance().setLuckyWheelFree(row.free);
    java().setMissing("GetVideoADStatus", row.ready < 0);
    java().answer("GetVideoADStatus", row.ready);
    openWheel();
    EXPECT_EQ(wheel->isVideoSpinButton(), row.video);
    EXPECT_EQ(wheel->getSpinButton()->getShownPictureName(),
              row.video ? "LuckyWheel_VideoBtn_0.png" : "LuckyWheel_BuyBtn_0.png");
    EXPECT_EQ(wheel->getSpinButton()->getChildByTag(LuckyWheelLayer::VideoTipTag) != nullptr, row.video);
    opener->removeFromParent();
  }
}

TEST_F(LuckyWheelLayerTest, ACoinSpinCostsFiftyAndTooFewCoinsOpenTheStoreWhereBoughtCoinsCountAtOnce) {
  // One coin short of the price.
  setBalance(49);
  openWheel();
  tapNode(wheel->getSpinButton());
  auto* store = dynamic_cast<ShopLayerTable*>(wheel->getChildren().back());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), 2);
  EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::LuckyWheelStore);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 49);
  EXPECT_EQ(wheel->getWheel()->getNumberOfRunningActions(), 0u);
  store->removeFromParent();

  // Coins bought in the store (the balance changed under the wheel) pay the next spin.
  setBalance(60);
  audio().clear();
  tapNode(wheel->getSpinButton());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 10);
  EXPECT_EQ(wheel->getCoinLabel()->getString(), "10");
  EXPECT_EQ(opener->refreshedBalances, std::vector<int>{10});
  EXPECT_EQ(effectCount("Music/Wheel_Spin.mp3"), 1);
  EXPECT_EQ(wheel->getWheel()->getNumberOfRunningActions(), 1u);
  // The group and the spin button are switched off separately, and they come back at different
  // times: the button when the wheel rests, the group when the prize is collected.
  EXPECT_FALSE(wheel->getButtonGroup()->isEnabled());
  EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
  EXPECT_EQ(wheel->getSpinButton()->getShownPictureName(), "LuckyWheel_WaitBtn_0.png");
}

TEST_F(LuckyWheelLayerTest, EachSectorRestsUnderThePointerAfterItsDurationAndOffersItsPrizeToCollect) {
  // Exactly ten spins at 50. The prizes are never collected, so no coins come back in between.
  setBalance(500);
  for (int sector = 0; sector < LuckyWheelLayer::Sectors; ++sector) {
    SCOPED_TRACE(sector);
    // The ten sectors run through all four durations: sector 6 gets draw 2 and spins for 17 s.
    const int draw = sector % 4;
    const double seconds = 13 + 2 * draw;
    openWheel();
    scriptSpin(sector, draw);
    tapNode(wheel->getSpinButton());
    // Stops 0.1 s short of the end, when no prize may show yet; the next step goes 0.05 s past it.
    advance(seconds - 0.1);
    EXPECT_EQ(prizePopup(), nullptr);
    advance(0.15);
    ASSERT_NE(prizePopup(), nullptr);
    // The full turns are dropped before comparing. Sector 3 rests at 36 * 3 + 18 = 126 degrees.
    EXPECT_NEAR(std::fmod(wheel->getWheel()->getRotation(), 360.0f), 36 * sector + 18, 1e-3);
    const LuckyWheelLayer::Prize prize = LuckyWheelLayer::PrizeOf(sector);
    GlobalData& data = GlobalData::instance();
    EXPECT_EQ(data.getWindowType(), WindowType::LuckyWheelPrize);
    EXPECT_EQ(data.getDoubleType(), prize.type);
    EXPECT_EQ(data.getDoubleCoin(), prize.amount);
    EXPECT_EQ(prizePopup()->getLocalZOrder(), 1);
    opener->removeFromParent();
  }
  // Written out by hand, because the loop above compares the wheel with PrizeOf() itself and would
  // accept any table. Each entry is type and amount; type 0 is coins.
  const LuckyWheelLayer::Prize table[] = {{2, 1}, {0, 20}, {0, 30}, {3, 1}, {0, 40},
                                          {0, 2}, {1, 1},  {0, 10}, {1, 1}, {0, 100}};
  for (int sector = 0; sector < LuckyWheelLayer::Sectors; ++sector) {
    EXPECT_EQ(LuckyWheelLayer::PrizeOf(sector).type, table[sector].type) << sector;
    EXPECT_EQ(LuckyWheelLayer::PrizeOf(sector).amount, table[sector].amount) << sector;
  }
}

TEST_F(LuckyWheelLayerTest, TheButtonsStayOffUnderThePrizeUntilItIsCollectedThenTheCoinsFlyAndPay) {
  // Pays for one spin and leaves 0, so the 100 at the end is the prize alone.
  setBalance(50);
  openWheel();
  scriptSpin(9, 0);  // 100 coins after 13 s
  tapNode(wheel->getSpinButton());
  advance(13.1);
  ASSERT_NE(prizePopup(), nullptr);
  // The button is ready again, but its group is still off and keeps it from being used under the
  // popup.
  EXPECT_TRUE(wheel->getSpinButton()->isEnabled());
  EXPECT_FALSE(wheel->getButtonGroup()->isEnabled());
  tapNode(wheel->getCloseButton());  // beneath the prize: refused
  EXPECT_TRUE(onScreen(wheel.get()));

  collect();
  EXPECT_TRUE(wheel->getButtonGroup()->isEnabled());
  EXPECT_EQ(coinsFlying(10), 10);
  EXPECT_EQ(wheel->getCoinsExpected(), 10);
  tapNode(wheel->getCloseButton());  // coins in the air: refused
  // The coins are still flying here, so a Close that had been accepted would show by now.
  advance(0.5);
  EXPECT_TRUE(onScreen(wheel.get()));
  advance(2.5);
  EXPECT_EQ(coinsFlying(10), 0);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
  EXPECT_EQ(opener->refreshedBalances.back(), 100);
  EXPECT_EQ(wheel->getCoinLabel()->getString(), "100");

  tapNode(wheel->getCloseButton());
  advance(0.35);
  EXPECT_FALSE(onScreen(wheel.get()));
}

TEST_F(LuckyWheelLayerTest, CoinPrizesFlyAsCoinsOfTwoOrTenAndOtherKindsPayNothing) {
  struct Row {
    int type, amount, worth, coins;
    float scale;
  };
  // Up to 10 is paid in coins of 2 and from 20 on in coins of 10, so 10 flies as five coins but 20
  // as two. Type 7 is neither coins nor a booster and must pay nothing, whatever its amount.
  for (Row row : {Row{0, 2, 2, 1, 0.2f}, Row{0, 10, 2, 5, 0.2f}, Row{0, 20, 10, 2, 0.4f}, Row{0, 40, 10, 4, 0.4f},
                  Row{0, 100, 10, 10, 0.4f}, Row{7, 30, 10, 0, 0}}) {
    SCOPED_TRACE(row.amount);
    setBalance(0);
    openWheel();
    // Called directly, which skips the spin and the popup and leaves the balance at exactly what
    // was paid.
    wheel->DoubleTheLuckyGift(row.type, row.amount);
    EXPECT_EQ(coinsFlying(row.worth), row.coins);
    if (row.coins > 0) {
      EXPECT_FLOAT_EQ(wheel->getChildByTag(row.worth)->getScale(), row.scale);
    }
    advance(3.5);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), row.coins > 0 ? row.amount : 0);
    EXPECT_FALSE(wheel->IsPayingOut());
    opener->removeFromParent();
  }
}

TEST_F(LuckyWheelLayerTest, ABoosterPrizeFliesIntoThePanelWhichHoldsCloseUntilItHasGone) {
  openWheel();
  wheel->DoubleTheLuckyGift(BoosterType::RainbowBomb, 1);
  ASSERT_NE(wheel->getBoosterPanel(), nullptr);
  // The booster lands about 2 s on. It counts on landing, not when the prize is given, so the
  // number is still 0 just before.
  advance(1.9);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::RainbowBomb), 0);
  advance(0.2);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::RainbowBomb), 1);
  // Landing also writes the count to the store, so it does not depend on a later save.
  EXPECT_EQ(stored("TOOLNUM_2"), 1);
  EXPECT_EQ(wheel->getBoosterPanel()->getShownCount(BoosterType::RainbowBomb), 1);
  tapNode(wheel->getCloseButton());  // the panel still shows: refused
  advance(1.4);
  EXPECT_EQ(wheel->getBoosterPanel(), nullptr);
  EXPECT_TRUE(onScreen(wheel.get()));
  tapNode(wheel->getCloseButton());
  advance(0.35);
  EXPECT_FALSE(onScreen(wheel.get()));
}

TEST_F(LuckyWheelLayerTest, TheTenSpinGiftPaysFiftyCoinsALollipopAndAReorderAndIsStoredSpentAtOnce) {
  GlobalData::instance().setLuckyWheelRotateTime(10);
  setBalance(5);
  openWheel();
  tapNode(wheel->getGiftButton());
  EXPECT_EQ(stored("m_iLWXUANCHUANCISHU"), 0);  // stored now: leaving without Close cannot pay it again
  EXPECT_EQ(wheel->getSpinLabel()->getString(), "0");
  EXPECT_FALSE(wheel->getGiftButton()->isEnabled());
  // The 50 coins of the gift fly as five coins of 10.
  EXPECT_EQ(coinsFlying(10), 5);
  tapNode(wheel->getGiftButton());  // spent: nothing more
  EXPECT_EQ(coinsFlying(10), 5);

  // The last coin lands about 2.3 s on; the lollipop lands 2 s later, the reorder 0.8 s after it.
  ASSERT_TRUE(advanceUntil(3, [&] { return coinsFlying(10) == 0; }));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 55);
  // Counted from the landing of the last coin, where advanceUntil() stopped: 2.05 s is past the
  // lollipop, and 0.8 s more is past the reorder at 2.8 s.
  advance(2.05);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::Lollipop), 1);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::Reorder), 0);
  advance(0.8);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::Reorder), 1);
  EXPECT_EQ(GlobalData::instance().getToolNum(BoosterType::RainbowBomb), 0);
  EXPECT_FLOAT_EQ(wheel->getRadialBar()->getPercentage(), 42);
  advance(1.4);
  EXPECT_EQ(wheel->getBoosterPanel(), nullptr);
  EXPECT_FALSE(wheel->IsPayingOut());
}

TEST_F(LuckyWheelLayerTest, EverySpinIsStoredAsItCountsAndTheCounterStopsAtTen) {
  setBalance(200);
  GlobalData::instance().setLuckyWheelRotateTime(9);
  openWheel();
  tapNode(wheel->getSpinButton());
  // Stored on the tap, long before the wheel rests, so a spin counts even if the player leaves
  // during it.
  EXPECT_EQ(stored("m_iLWXUANCHUANCISHU"), 10);
  advance(1.05);
  EXPECT_FLOAT_EQ(wheel->getRadialBar()->getPercentage(), 58);
  EXPECT_TRUE(wheel->getGiftButton()->isEnabled());
  // The sector and duration are not scripted here, so the waits must fit the longest spin and,
  // below, the payout of whichever prize came up.
  advance(kLongestSpin);
  collect();
  advance(3.5);
  tapNode(wheel->getSpinButton());
  // A further spin at ten leaves the counter there instead of going to 11.
  EXPECT_EQ(wheel->getSpinCounter(), 10);
  EXPECT_FLOAT_EQ(wheel->getRadialBar()->getPercentage(), 58);
}

TEST_F(LuckyWheelLayerTest, TheVideoSpinPollsUntilTheVideoEndsAndAWatchedOneSpinsForFree) {
  struct Row {
    int status;
    bool spins;
  };
  // The spinning row must stay last: it uses up the free spin, and the opening after the loop
  // relies on that.
  for (Row row : {Row{2, false}, Row{0, false}, Row{-1, false}, Row{1, true}}) {
    SCOPED_TRACE(row.status);
    GlobalData::instance().setLuckyWheelFree(1);
    java().answer("GetVideoADStatus", 1);
    java().setMissing("GetVideoADPlayStatus", row.status < 0);
    // The first poll finds the video still running and the second gets the row's status. For -1
    // the method is missing, so neither answer is used.
    java().answerSequence("GetVideoADPlayStatus", {0, row.status});
    java().clearCalls();
    setBalance(7);
    openWheel();
    tapNode(wheel->getSpinButton());
    ASSERT_EQ(java().callsTo("PlayVideoAD").size(), 1u);
    EXPECT_EQ(java().callsTo("PlayVideoAD")[0].arguments, std::vector<int>{1});
    EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), static_cast<std::uint32_t>(kStartUnixTime + 30));
    advance(0.85);  // two answers of the 0.4 s poll
    // An answer of 0 or a missing method keeps the poll going. 1 and 2 both end it, but only 1
    // gives the spin.
    EXPECT_EQ(wheel->isScheduled("CheckTheRewardNum"), row.status == 0 || row.status < 0);
    EXPECT_EQ(wheel->getWheel()->getNumberOfRunningActions(), row.spins ? 1u : 0u);
    EXPECT_EQ(wheel->isVideoSpinButton(), !row.spins);
    // The free spin is marked as used when it spins. A video ending with 2 leaves it at 1, so the
    // player can try again.
    EXPECT_EQ(stored("m_iLWMianFei"), row.spins ? 0 : 1);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), 7);
    opener->removeFromParent();
    java().setMissing("GetVideoADPlayStatus", false);
  }
  // The free spin is used for today: the wheel opens with the coin spin.
  openWheel();
  EXPECT_FALSE(wheel->isVideoSpinButton());
}

TEST_F(LuckyWheelLayerTest, OnTheMapBackLeavesTheWheelOpenAndTheMapInPlace) {
  // Five levels unlocked and 80 coins, enough for one spin.
  startDevice(5, 80);
  showMap();
  ChooseLevelUpShow* hud = display();
  ASSERT_NE(hud, nullptr);
  // Opened through the display's own handler, so the wheel's opener is the real display and not
  // the probe.
  hud->GetLuckyWheelCall(nullptr);
  auto* opened = hud->getChildByTag<LuckyWheelLayer>(ChooseLevelUpShow::PopupTag);
  ASSERT_NE(opened, nullptr);
  engine::Scene* map = director().getRunningScene();
  pressBack();
  advance(1);
  EXPECT_EQ(director().getRunningScene(), map);
  EXPECT_TRUE(onScreen(opened));
  // The wheel refreshes the display it stands on.
  advance(0.4);
  tapNode(opened->getSpinButton());
  // 80 less the price of 50, shown on the display's own label while the wheel is still open.
  EXPECT_EQ(hud->getCoinLabel()->getString(), "30");
}

}  // namespace
}  // namespace meta_testing
