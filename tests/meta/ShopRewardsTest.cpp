/*
 * Checks how a shop product turns into coins and boosters, from the grant through the flying
 * pictures to the balance, the labels and the window that opened the shop. Tests start a payout by
 * calling the shop directly or by tapping its buttons, then advance simulated time until the
 * rewards have landed. Coins are credited on landing, and a bundle's boosters follow its coins, so
 * the tests check the state between those steps as well as at the end. The first-purchase marks
 * outlive a single opening of the shop, which is why the same pack can pay different amounts
 * within one test.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ToolNumShowLayer.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace meta_testing {
namespace {

class ShopRewardsTest : public ShopFixture {
 protected:
  // Pays out a product without a button tap. The product must be set before each SetNewCoinNum
  // call, because the payout leaves the current product at -1.
  void grant(int product) {
    shop->setCurrentProduct(product);
    shop->SetNewCoinNum(0);
  }
  // Returns a copy of the three counts, so a result kept from before a grant stays unchanged.
  // Index k holds booster kind k + 1.
  static std::vector<int> boosters() {
    const GlobalData& data = GlobalData::instance();
    return {data.getToolNum(1), data.getToolNum(2), data.getToolNum(3)};
  }
  // The booster pictures now on their way, by tag (kind + 10 x count).
  std::vector<engine::Sprite*> boosterPictures() const {
    std::vector<engine::Sprite*> pictures;
    // Only direct children are looked at. A booster's count picture shares the name prefix but
    // hangs below the booster picture, so it isn't counted as a second booster.
    for (engine::Node* child : shop->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
          sprite && sprite->getPictureName().rfind("Reward_Booster_", 0) == 0)
        pictures.push_back(sprite);
    return pictures;
  }
};

TEST_F(ShopRewardsTest, EachProductGrantsItsCoinsAndBoosters) {
  // credited is value times coinsFlying, for example 60 x 10 = 600 for product 2. It is written
  // out so that the balance is checked independently of the number of coins in the air.
  struct Case {
    int product;
    int value;
    int coinsFlying;
    int credited;
    int boostersEach;
  };
  // The rows for products 8 to 13 hold the doubled first grant. Product 8 flies 10 coins of 20
  // here but only 5 when bought again, so a product can't be listed twice with the same numbers.
  const Case cases[] = {
      {1, 30, 5, 150, 1},        {2, 60, 10, 600, 3},      {3, 100, 13, 1300, 6},    {4, 100, 29, 2900, 12},
      {5, 600, 13, 7800, 20},    {6, 1000, 15, 15000, 40}, {8, 20, 10, 200, 0},      {9, 50, 24, 1200, 0},
      {10, 100, 26, 2600, 0},    {11, 100, 58, 5800, 0},   {12, 600, 26, 15600, 0},  {13, 1000, 30, 30000, 0},
  };
  ASSERT_NE(openStore(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // The balance and the boosters carry over from row to row, so each row compares with its own
    // starting values.
    const int before = GlobalData::instance().getTotalCoin();
    const std::vector<int> boostersBefore = boosters();
    grant(c.product);
    EXPECT_EQ(shop->getCurrentProduct(), -1);
    EXPECT_EQ(flyingCoins(c.value), c.coinsFlying);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), before);  // nothing until a coin lands
    ASSERT_TRUE(untilRewardsLanded());
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), before + c.credited);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(boosters()[k], boostersBefore[k] + c.boostersEach) << "booster " << k + 1;
    EXPECT_EQ(shop->getCoinLabel()->getString(), std::to_string(before + c.credited));
  }
  // All six coin packs were granted in the loop, so each of the six first-purchase marks is now
  // set.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(GlobalData::instance().GetFirstGouMai(k), 1) << k;
}

TEST_F(ShopRewardsTest, ACoinPackDoublesOnlyItsFirstGrantAlsoAfterARestart) {
  ASSERT_NE(openStore(), nullptr);
  // Guards the check after the tap: a mark that was never there would also read as null.
  ASSERT_NE(shop->getPageBoard()->getChildByTag(1), nullptr);
  tapNode(pageButton(4));  // the 100-coin pack
  EXPECT_EQ(shop->getPageBoard()->getChildByTag(1), nullptr);  // its mark goes at once
  EXPECT_EQ(store().getInteger("FirstGouMai_1", 0), 1);
  ASSERT_TRUE(untilRewardsLanded());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 200);
  opener->removeFromParent();

  restartProcess();
  // Loads the stored state into the restarted process, so the missing mark below comes from
  // storage and not from memory.
  GlobalData::instance().LoadPlayerData();
  ASSERT_NE(openStore(WindowType::LevelMapHud, 0), nullptr);
  EXPECT_EQ(shop->getPageBoard()->getChildByTag(1), nullptr);
  // A pack that was not bought keeps its mark, so the purchase cleared only its own.
  EXPECT_NE(shop->getPageBoard()->getChildByTag(2), nullptr);
  tapNode(pageButton(4));
  EXPECT_EQ(flyingCoins(20), 5);
  ASSERT_TRUE(untilRewardsLanded());
  // This is the second grant alone, 5 coins of 20. The 200 from before the restart are not part of
  // this balance, although the purchase mark survived.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
}

TEST_F(ShopRewardsTest, PacksBoughtInTheTableLoseTheirMarkOnTheCell) {
  ASSERT_NE(openStore(), nullptr);
  openTable();
  showRow(12);
  // The cell is fetched after scrolling to the row and kept across the tap, so the check below
  // sees the mark leave this very cell.
  engine::Node* cell = shop->getTableCell();
  ASSERT_NE(cell->getChildByTag(5), nullptr);
  tapNode(tableButton(12));
  EXPECT_EQ(cell->getChildByTag(5), nullptr);
  EXPECT_EQ(flyingCoins(600), 26);
}

TEST_F(ShopRewardsTest, TheOpenersCounterFollowsEveryLandedCoinByWindowType) {
  struct Case {
    int windowType;
    bool refreshed;
  };
  const Case cases[] = {{WindowType::LevelMapHud, true},         {WindowType::AdFreeOfferStore, true},
                        {WindowType::ContinueOfferStore, true},  {WindowType::MapAdFreeOrLevelStore, false},
                        {WindowType::ToLevelMap, false},         {WindowType::LuckyWheelStore, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowType);
    ASSERT_NE(openStore(c.windowType, 0), nullptr);
    grant(9);  // 24 coins of 50 the first time, 12 later
    ASSERT_TRUE(untilRewardsLanded());
    const int coins = GlobalData::instance().getTotalCoin();
    if (c.refreshed) {
      // Each opening has to begin with zero coins for this to hold. The first round lands 24
      // coins, giving 24 calls with balances 50, 100 and so on up to 1200; a later round lands 12
      // and ends at 600.
      ASSERT_EQ(opener->count("SetCoinNewNum"), coins / 50);
      for (std::size_t i = 0; i < opener->refreshedBalances.size(); ++i)
        EXPECT_EQ(opener->refreshedBalances[i], static_cast<int>(50 * (i + 1)));
    } else {
      EXPECT_EQ(opener->count("SetCoinNewNum"), 0);
    }
    opener->removeFromParent();
  }
}

TEST_F(ShopRewardsTest, BundleBoostersFlyIntoTheBarAfterTheCoinsAndTheLevelIsTold) {
  ASSERT_NE(openStore(WindowType::MapAdFreeOrLevelStore, 0), nullptr);
  grant(6);
  EXPECT_EQ(flyingCoins(1000), 15);
  // The bar appears only after the last coin has landed, so the full 15 x 1000 is already credited
  // at this point.
  EXPECT_TRUE(advanceUntil(5, [&] { return shop->getBoosterBar() != nullptr; }));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 15000);
  std::vector<engine::Sprite*> pictures = boosterPictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->getPictureName(), "Reward_Booster_Hammer.png");
  EXPECT_EQ(pictures[0]->getTag(), 1 + 10 * 40);
  EXPECT_EQ(pictures[0]->getPositionX(), 160);  // rising from y 320 to 500
  bool countShown = false;
  for (engine::Node* child : pictures[0]->getChildren())
    if (auto* number = dynamic_cast<engine::Sprite*>(child))
      countShown = countShown || number->getPictureName() == "Reward_Booster_40.png";
  EXPECT_TRUE(countShown);
  // Each kind 0.6 s after the one before, each counted when it lands.
  advance(0.6);
  // One flight lasts longer than the 0.6 s gap, so the first two kinds overlap here. It ends
  // before 1.2 s, so the first has landed when the third sets off.
  EXPECT_EQ(boosterPictures().size(), 2u);
  advance(0.6);
  EXPECT_EQ(boosterPictures().size(), 2u);  // the lollipops have landed, the reorders are on their way
  EXPECT_EQ(boosters(), (std::vector<int>{40, 0, 0}));
  // With this window type the opener hears nothing about the 15 landed coins, and nothing about
  // boosters until the last kind has landed.
  EXPECT_TRUE(opener->calls.empty());
  ASSERT_TRUE(untilRewardsLanded());
  EXPECT_EQ(boosters(), (std::vector<int>{40, 40, 40}));
  EXPECT_EQ(shop->getBoosterBar(), nullptr);
  ASSERT_EQ(opener->calls, std::vector<std::string>{"ToolFreshNumCall"});
  EXPECT_EQ(opener->refreshedBoosters.back(), (std::vector<int>{40, 40, 40}));
}

TEST_F(ShopRewardsTest, PressesWaitWhileTheBoosterBarShows) {
  ASSERT_NE(openStore(), nullptr);
  tapNode(pageButton(1));
  ASSERT_TRUE(advanceUntil(5, [&] { return shop->getBoosterBar() != nullptr; }));
  // Both taps fall while the bar is up and must be dropped, not queued: no coin flies and the
  // product table stays closed.
  tapNode(pageButton(4));
  tapNode(pageButton(ShopLayerTable::PageMoreTag));
  EXPECT_EQ(flyingCoins(20), 0);
  EXPECT_EQ(shop->getProductTable(), nullptr);
  ASSERT_TRUE(untilRewardsLanded());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 150);
  tapNode(pageButton(4));
  // Ten coins is the doubled first grant, so the ignored tap did not use up the pack's
  // first-purchase bonus.
  EXPECT_EQ(flyingCoins(20), 10);
}

TEST_F(ShopRewardsTest, OverlappingGrantsCreditEveryCoinAndEveryBundlesBoostersOnce) {
  ASSERT_NE(openStore(), nullptr);
  tapNode(pageButton(2));  // bundle 2: 600 coins, then 3 of each
  advance(0.2);
  tapNode(pageButton(5));  // 1200 coins, first purchase
  advance(0.2);
  tapNode(pageButton(1));  // bundle 1: 150 coins, then 1 of each
  // Three payouts overlap in time, so the wait is given a longer limit. The boosters add up across
  // both bundles: 3 + 1 = 4 of each kind.
  ASSERT_TRUE(untilRewardsLanded(20));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 600 + 1200 + 150);
  EXPECT_EQ(boosters(), (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(opener->refreshedBalances.back(), 1950);
}

TEST_F(ShopRewardsTest, TheVideoRewardIsTenCoinsOrTwentyAfterTheSecondVideo) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "doubled" : "collected");
    java().answer("GetVideoADStatus", 1);
    java().answer("GetVideoADPlayStatus", 1);
    ASSERT_NE(openStore(WindowType::LevelMapHud, 0), nullptr);
    tapNode(shop->getVideoButton());
    advance(0.5);
    auto* popup = shop->getChildByTag<WatchVideoDoubleLayer>(ShopLayerTable::RewardPopupTag);
    ASSERT_NE(popup, nullptr);
    advance(0.4);
    tapNode(doubled ? popup->getDoubleButton() : popup->getCollectButton());
    if (doubled) advance(1.4);
    // The video reward flies as coins worth 2 each, so 5 coins make 10 and 10 coins make 20.
    EXPECT_EQ(flyingCoins(2), doubled ? 10 : 5);
    ASSERT_TRUE(untilRewardsLanded());
    // The totals are not cumulative: the second round expects 20 and not 30, so it too must start
    // from an empty balance.
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), doubled ? 20 : 10);
    EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::LevelMapHud);
    opener->removeFromParent();
  }
}

}  // namespace
}  // namespace meta_testing
