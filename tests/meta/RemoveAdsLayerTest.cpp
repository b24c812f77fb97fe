/*
 * Drives the ad-free offer through its price buttons, its countdown and the store it opens when
 * coins run short. A test first writes the switch, the limit and the start time into GlobalData,
 * then opens the popup on a probe opener, then presses places on its board and reads back the
 * balance, the stored values, the Java calls and the pictures shown. Two clocks matter: the time
 * left comes from the wall clock, while ticks and slides run on frames, so a test of passing time
 * has to move both.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "meta/RemoveAdsLayer.h"
#include "meta/ShopLayerTable.h"

namespace meta_testing {
namespace {

using Countdown = std::array<std::string, 3>;

class RemoveAdsLayerTest : public MetaFixture {
 protected:
  // The balance is set before the popup is built, and 0.4 s of frames lets the board come to rest
  // where press() taps; the wall clock stands still meanwhile. Returns null if the popup could not
  // be built.
  RemoveAdsLayer* open(int windowType = WindowType::MapAdFreeOrLevelStore, int coins = 0) {
    setBalance(coins);
    opener = addOpener();
    popup = openOn<RemoveAdsLayer>(opener, windowType);
    if (popup) advance(0.4);
    return popup.get();
  }
  // A running ad-free period of `duration` seconds that started `ago` seconds ago.
  static void storePeriod(std::uint32_t duration, std::int64_t ago) {
    // Written as a start time, so it must come before open(): (7200, 100) leaves 7100 seconds, and
    // a negative `ago` puts the start in the future.
    GlobalData& data = GlobalData::instance();
    data.setAdShow(AdShow::AdFreePeriod);
    data.setAdsLimit(duration);
    data.setAdsTimeRecord(static_cast<std::uint32_t>(kStartUnixTime - ago));
  }
  void press(int tag) {
    // Places are in the board's own space, 1 to 3 for the prices and 4 for VIP; at() throws on
    // another tag.
    static const std::map<int, engine::Vec2> kPlaces = {{1, {320, 255}}, {2, {320, 175}}, {3, {320, 100}}, {4, {230, 100}}};
    tapAt(worldOf(popup->getBoard(), kPlaces.at(tag)));
  }
  // Wall clock and frames together, a second at a time.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // The wall clock goes first, so the tick in the frames that follow already sees the new
      // second.
      clock().advance(1);
      advance(1);
    }
  }
  std::string caption() const { return popup->getCaption() ? popup->getCaption()->getPictureName() : ""; }
  bool leftTimeShown() const { return popup->getBoard()->getChildByTag(RemoveAdsLayer::LeftTimeTag) != nullptr; }
  // The tip picture now rising over the board, or "".
  std::string tip() const {
    for (engine::Node* child : popup->getBoard()->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
        if (sprite->getPictureName().rfind("RemoveAds_Tips", 0) == 0) return sprite->getPictureName();
    return "";
  }
  ShopLayerTable* storeOver() const {
    for (engine::Node* child : popup->getChildren())
      if (auto* store = dynamic_cast<ShopLayerTable*>(child)) return store;
    return nullptr;
  }

  OpenerProbe* opener = nullptr;
  // Counted, so that onScreen() can still be asked about the popup after it has left the scene.
  engine::RefPtr<RemoveAdsLayer> popup;
};

TEST_F(RemoveAdsLayerTest, PriceButtonsChargeTheBalanceAndSwitchAdvertisementsOff) {
  struct Case {
    int tag;
    int coins;
    bool periodRunning;
    int coinsAfter;
    int adShow;
    std::uint32_t limit;
    std::string tip;
    bool storeOpened;
  };
  // Prices follow from the balances: 200 coins for 7200 seconds, 500 for 86400, and 2000 (2500 -
  // 500) for good, stored as -1 with no limit.
  const Case cases[] = {
      {1, 200, false, 0, 0, 7200, "RemoveAds_Tips2.png", false},        // a balance equal to the price buys
      {2, 500, false, 0, 0, 86400, "RemoveAds_Tips2.png", false},
      {3, 2500, false, 500, -1, 0, "RemoveAds_Tips1.png", false},
      {1, 199, false, 199, 1, 0, "", true},                             // too few: the store, nothing charged
      {3, 1999, false, 1999, 1, 0, "", true},
      {3, 5000, true, 5000, 0, 7200, "RemoveAds_Tips3.png", false},     // a period runs: nothing to buy
      {1, 5000, true, 5000, 0, 7200, "RemoveAds_Tips3.png", false},
      {4, 5000, false, 5000, 1, 0, "", false},                          // VIP: the click only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.tag << ", " << c.coins << " coins"
                                    << (c.periodRunning ? ", a period running" : ""));
    GlobalData& data = GlobalData::instance();
    // The data outlives a row, so the switch and limit are put back before a period is laid over
    // them.
    data.setAdShow(AdShow::On);
    data.setAdsLimit(0);
    if (c.periodRunning) storePeriod(7200, 100);
    java().clearCalls();
    ASSERT_NE(open(WindowType::MapAdFreeOrLevelStore, c.coins), nullptr);
    press(c.tag);
    EXPECT_EQ(data.getTotalCoin(), c.coinsAfter);
    EXPECT_EQ(store().getInteger("m_iQianBi", -1), c.coinsAfter);
    EXPECT_EQ(data.getAdShow(), c.adShow);
    EXPECT_EQ(store().getInteger("m_iShowGuangGao", 99), c.adShow);
    EXPECT_EQ(data.getAdsLimit(), c.limit);
    const bool bought = c.coinsAfter < c.coins;
    EXPECT_EQ(java().countOf("GoogleRemoveBanner"), bought ? 1u : 0u);
    if (bought && c.tag != 3) {
      EXPECT_EQ(data.getAdsTimeRecord(), static_cast<std::uint32_t>(kStartUnixTime));
    }
    EXPECT_EQ(tip(), c.tip);
    ShopLayerTable* shop = storeOver();
    EXPECT_EQ(shop != nullptr, c.storeOpened);
    if (shop) {
      EXPECT_EQ(shop->getOpenerType(), WindowType::AdFreeOfferStore);
      EXPECT_EQ(shop->getLocalZOrder(), 1);
    }
    opener->removeFromParent();
  }
}

TEST_F(RemoveAdsLayerTest, CountdownShowsTheTimeLeftAndTicksEverySecond) {
  struct Case {
    std::int64_t left;
    Countdown shown;
  };
  // Hours stand bare and the other two fields take two digits: 3903 = 3600 + 5 * 60 + 3 shows as
  // 1, 05, 03.
  const Case cases[] = {{7200, {"2", "00", "00"}}, {3903, {"1", "05", "03"}}, {600, {"0", "10", "00"}},
                        {599, {"0", "09", "59"}},  {59, {"0", "00", "59"}},   {9, {"0", "00", "09"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Turned from time left into time gone: 3903 left of 7200 means a start 3297 seconds ago.
    storePeriod(7200, 7200 - c.left);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(leftTimeShown());
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(popup->shownCountdown(), c.shown);
    opener->removeFromParent();
  }
  storePeriod(7200, 0);
  ASSERT_NE(open(), nullptr);
  seconds(61);
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"1", "58", "59"}));
}

TEST_F(RemoveAdsLayerTest, WithoutAPeriodTheCaptionShowsAndDoesNotAlternate) {
  GlobalData::instance().setAdsLimit(0);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(caption(), "RemoveAds_Word1.png");
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"", "", ""}));
  // A limit of 0 keeps the first caption; the lapsed period in the next test makes the captions
  // alternate.
  seconds(10);
  EXPECT_EQ(caption(), "RemoveAds_Word1.png");
}

TEST_F(RemoveAdsLayerTest, APeriodOverBeforeOpeningShowsTheCaptionsAlternating) {
  storePeriod(7200, 7201);
  ASSERT_NE(open(), nullptr);
  // Asking for the switch ended the period, and that asks for the banner.
  EXPECT_EQ(GlobalData::instance().getAdShow(), AdShow::On);
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 1u);
  EXPECT_FALSE(leftTimeShown());
  EXPECT_EQ(caption(), "RemoveAds_Word1.png");
  // Opening took 0.4 s of frames, so the three samples fall at 1.1, 4.1 and 8.1 s.
  advance(0.7);  // one second after opening
  EXPECT_EQ(caption(), "RemoveAds_Word2.png");
  advance(3);  // four seconds after opening
  EXPECT_EQ(caption(), "RemoveAds_Word1.png");
  advance(4);
  EXPECT_EQ(caption(), "RemoveAds_Word2.png");
}

TEST_F(RemoveAdsLayerTest, APeriodEndingWhileOpenTurnsAdvertisementsBackOnWithoutTheBanner) {
  storePeriod(7200, 7197);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"0", "00", "03"}));
  seconds(4);
  GlobalData& data = GlobalData::instance();
  // Read from the store, because getAdShow() may itself end a period that is over and ask for the
  // banner, hiding whether the popup's own tick did it.
  EXPECT_EQ(store().getInteger("m_iShowGuangGao", 99), AdShow::On);
  EXPECT_EQ(data.getAdsTimeRecord(), 0u);
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 0u);
  EXPECT_FALSE(leftTimeShown());
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"", "", ""}));
  EXPECT_NE(caption(), "");
}

// Time gone would be -100 seconds here; that counts as an ended period, not as one with more time
// left.
TEST_F(RemoveAdsLayerTest, AClockSetBeforeTheStartEndsThePeriod) {
  storePeriod(7200, -100);  // the start lies 100 s ahead of the clock
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(GlobalData::instance().getAdShow(), AdShow::On);
  EXPECT_FALSE(leftTimeShown());
}

TEST_F(RemoveAdsLayerTest, ATimedPurchaseTurnsTheCaptionIntoTheCountdown) {
  ASSERT_NE(open(WindowType::MapAdFreeOrLevelStore, 600), nullptr);
  EXPECT_EQ(caption(), "RemoveAds_Word1.png");
  press(2);
  EXPECT_EQ(caption(), "");
  EXPECT_TRUE(leftTimeShown());
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"24", "00", "00"}));
  seconds(5);
  EXPECT_EQ(popup->shownCountdown(), (Countdown{"23", "59", "55"}));
  EXPECT_EQ(caption(), "");  // the alternation does not come back
}

TEST_F(RemoveAdsLayerTest, APurchaseRefreshesTheOpenersCoinCounterByWindowType) {
  struct Case {
    int windowType;
    int refreshes;
  };
  for (const Case& c : {Case{WindowType::MapAdFreeOrLevelStore, 1}, Case{WindowType::ToLevelMap, 1},
                        Case{WindowType::LuckyWheelStore, 0}}) {
    SCOPED_TRACE(c.windowType);
    // The purchase in the row before left a period running, and during one press(1) would buy
    // nothing.
    GlobalData::instance().setAdShow(AdShow::On);
    ASSERT_NE(open(c.windowType, 700), nullptr);
    press(1);
    EXPECT_EQ(opener->count("SetCoinNewNum"), c.refreshes);
    if (c.refreshes) {
      EXPECT_EQ(opener->refreshedBalances.back(), 500);
    }
    EXPECT_EQ(popup->getCoinLabel()->getString(), "500");
    opener->removeFromParent();
  }
}

TEST_F(RemoveAdsLayerTest, CoinsBoughtInTheStoreOverItCountForTheNextPurchase) {
  ASSERT_NE(open(WindowType::ToLevelMap, 150), nullptr);
  press(1);
  ShopLayerTable* shop = storeOver();
  ASSERT_NE(shop, nullptr);
  shop->setCurrentProduct(8);  // the 100-coin pack, doubled the first time
  // Plays the part of a finished store purchase: 100 doubled is 200, on top of 150 makes 350.
  shop->SetNewCoinNum(0);
  advance(3);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 350);
  EXPECT_EQ(popup->getCoins(), 350);
  EXPECT_EQ(popup->getCoinLabel()->getString(), "350");
  // Each landed coin reached the result popup beneath as well.
  EXPECT_EQ(opener->count("SetCoinNewNum"), 10);
  EXPECT_EQ(opener->refreshedBalances.back(), 350);
  const engine::Node* title = shop->getTitleBoard();
  tapAt(worldOf(title, {435, title->getContentSize().height - 40}));
  advance(0.4);
  EXPECT_EQ(storeOver(), nullptr);
  press(1);
  // 350 less the price of 200; the popup charged the balance raised by the store, not the 150 it
  // opened with.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 150);
  EXPECT_EQ(GlobalData::instance().getAdShow(), AdShow::AdFreePeriod);
}

TEST_F(RemoveAdsLayerTest, BackClosesTheStoreAndTheOfferUnderIt) {
  ASSERT_NE(open(WindowType::ToLevelMap, 0), nullptr);
  press(3);
  ASSERT_NE(storeOver(), nullptr);
  pressBack();  // every listener hears Back
  advance(0.4);
  EXPECT_FALSE(onScreen(popup.get()));
}

TEST_F(RemoveAdsLayerTest, CloseAndBackSlideTheOfferAway) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "Back" : "Close");
    ASSERT_NE(open(), nullptr);
    // Sounds are not cleared between the two passes, so the count is taken as a difference; Close
    // clicks, Back is silent.
    const int clicks = effectCount("Music/buttonSub.mp3");
    if (back)
      pressBack();
    else
      tapAt(worldOf(popup->getBoard(), {400, popup->getBoard()->getContentSize().height - 50}));
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), clicks + (back ? 0 : 1));
    advance(0.35);
    EXPECT_FALSE(onScreen(popup.get()));
    opener->removeFromParent();
  }
}

}  // namespace
}  // namespace meta_testing
