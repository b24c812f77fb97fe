/*
 * Runs the coin store through its first page, its product table, the rewarded video and its ways
 * of closing. The faked Java side decides whether a video is ready and how it ended, and its
 * recorded calls show what the store asked for. Purchases pay out over time, so several tests stop
 * in the middle of a payout and compare the balance and the opener's calls afterwards. A round
 * that opens another store first removes the old opener from the scene.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace meta_testing {
namespace {

// Adds lookups for the two things the store shows on top of its offers: the collect popup and the
// first-purchase marks.
class ShopLayerTableTest : public ShopFixture {
 protected:
  WatchVideoDoubleLayer* rewardPopup() const {
    return shop->getChildByTag<WatchVideoDoubleLayer>(ShopLayerTable::RewardPopupTag);
  }
  // The first-purchase mark of pack flag k on `parent`, or null.
  static engine::Sprite* mark(const engine::Node* parent, int k) {
    // Both the tag and the picture are checked, because other sprites on the same parent may use
    // the same small tags. A null parent simply gives no mark.
    auto* sprite = parent ? parent->getChildByTag<engine::Sprite>(k) : nullptr;
    return sprite && sprite->getPictureName() == "Double_First_Purchase.png" ? sprite : nullptr;
  }
};

TEST_F(ShopLayerTableTest, FirstPageShowsSixOffersUnderTheTitle) {
  java().answer("GetVideoADStatus", 1);
  ASSERT_NE(openStore(WindowType::LevelMapHud, 1234), nullptr);
  EXPECT_EQ(shop->getOpacity(), 140);
  // The board is placed by its centre, so half its height below 800 puts its top edge at the top
  // of the screen.
  EXPECT_EQ(shop->getTitleBoard()->getPosition(), engine::Vec2(240, 800 - shop->getTitleBoard()->getContentSize().height / 2));
  EXPECT_EQ(effectCount("Music/BoardSlide.mp3"), 1);
  EXPECT_EQ(shop->getCoinLabel()->getString(), "1234");
  struct Row {
    int tag;
    std::string picture;
    engine::Vec2 position;
  };
  const Row rows[] = {{1, "CoinShop_Btn7_0.png", {380, -120}}, {2, "CoinShop_Btn8_0.png", {380, -290}},
                      {3, "CoinShop_Btn1_0.png", {380, -380}}, {4, "CoinShop_Btn2_0.png", {380, -450}},
                      {5, "CoinShop_Btn3_0.png", {380, -520}}, {6, "Shop_More_Btn_0.png", {240, -590}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    engine::Button* button = pageButton(row.tag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getShownPictureName(), row.picture);
    EXPECT_EQ(button->getPosition(), row.position);
  }
  // The video button is compared by pointer, to prove that the store tracks the very button shown
  // on the page.
  EXPECT_EQ(shop->getVideoButton(), pageButton(ShopLayerTable::PageVideoTag));
}

TEST_F(ShopLayerTableTest, FirstPurchaseMarksShowForPacksNotYetGranted) {
  for (int flag1 : {0, 1}) {
    SCOPED_TRACE(flag1);
    GlobalData::instance().setFirstGouMai(1, flag1);
    ASSERT_NE(openStore(), nullptr);
    const engine::Sprite* page = shop->getPageBoard();
    // Only pack 1 changes between the rounds; the mark of pack 2 has to stay in both, which shows
    // that each flag acts on its own mark.
    EXPECT_EQ(mark(page, 1) != nullptr, flag1 == 0);
    ASSERT_NE(mark(page, 2), nullptr);
    const float width = mark(page, 2)->getContentSize().width;
    EXPECT_EQ(mark(page, 2)->getPosition(), engine::Vec2(380 - width + 40, -520 + page->getContentSize().height + 10));
    opener->removeFromParent();
  }
}

TEST_F(ShopLayerTableTest, MoreReplacesTheFirstPageByTheTableForGood) {
  GlobalData::instance().setFirstGouMai(3, 1);
  java().answer("GetVideoADStatus", 1);
  ASSERT_NE(openStore(), nullptr);
  // Holds the old video button so that it can still be examined after its page has been removed.
  engine::RefPtr<engine::Button> pageVideo(shop->getVideoButton());
  openTable();
  EXPECT_EQ(java().countOf("GoogleRemoveBanner"), 1u);
  EXPECT_EQ(shop->getPageBoard(), nullptr);
  EXPECT_EQ(shop->getTitleBoard()->getChildByTag(ShopLayerTable::ButtonLayerTag), nullptr);
  EXPECT_FALSE(onScreen(pageVideo.get()));
  engine::TableView* table = shop->getProductTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getViewSize(), engine::Size(480, 734));
  EXPECT_EQ(table->getPosition(), engine::Vec2(0, -720));
  EXPECT_EQ(table->getLocalZOrder(), -1);
  EXPECT_EQ(table->numberOfRows(), 1);

  // The table's rows do not follow the picture numbers: row 1 shows picture 7 and row 7 shows
  // picture 1, so the row is the index into both lists.
  const int pictures[] = {7, 8, 9, 10, 11, 13, 1, 2, 3, 4, 5, 6, 12};
  const float ys[] = {1420, 1260, 1090, 920, 750, 570, 485, 415, 340, 265, 195, 125, 45};
  for (int r = 1; r <= 13; ++r) {
    SCOPED_TRACE(r);
    engine::Button* button = tableButton(r);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getShownPictureName(), format64("CoinShop_Btn%d_0.png", pictures[r - 1]).str());
    EXPECT_EQ(button->getPosition(), engine::Vec2(380, ys[r - 1]));
    if (r > 7) {
      // Rows 8 to 13 belong to pack flags 1 to 6. Flag 3 was set as granted above, and it falls on
      // row 3 + 7 = 10, the only one without a mark.
      EXPECT_EQ(mark(shop->getTableCell(), r - 7) != nullptr, r != 10);
    }
  }
  // Opening the table has to move the store's tracked video button to the new row, or the
  // readiness checks would keep acting on the removed one.
  EXPECT_EQ(shop->getVideoButton(), tableButton(ShopLayerTable::TableVideoRow));
  EXPECT_TRUE(shop->getVideoButton()->isEnabled());
}

TEST_F(ShopLayerTableTest, VideoButtonFollowsReadinessEveryFiveSeconds) {
  java().answer("GetVideoADStatus", 0);
  ASSERT_NE(openStore(), nullptr);
  EXPECT_FALSE(shop->getVideoButton()->isEnabled());
  EXPECT_EQ(shop->getVideoButton()->getShownPictureName(), "CoinShop_Btn1_2.png");
  // Finding no video ready makes the store ask for one to be loaded, once.
  EXPECT_EQ(java().countOf("GoogleLoadAds"), 1u);
  java().answer("GetVideoADStatus", 1);
  // The answer has already changed, but four seconds in the button is still off; the fifth second
  // brings the next check.
  advance(4);
  EXPECT_FALSE(shop->getVideoButton()->isEnabled());
  advance(1);
  EXPECT_TRUE(shop->getVideoButton()->isEnabled());
  // The check that found a video ready asked for no further loading.
  EXPECT_EQ(java().countOf("GoogleLoadAds"), 1u);
}

TEST_F(ShopLayerTableTest, AWatchedVideoOpensTheCollectPopupForTenCoins) {
  java().answer("GetVideoADStatus", 1);
  // Zero means the video is still playing, so the popup must not appear until the answer changes
  // to 1 further down.
  java().answer("GetVideoADPlayStatus", 0);
  ASSERT_NE(openStore(WindowType::AdFreeOfferStore), nullptr);
  tapNode(shop->getVideoButton());
  const auto play = java().callsTo("PlayVideoAD");
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(play[0].arguments, std::vector<int>{1});
  EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), static_cast<std::uint32_t>(kStartUnixTime + 30));
  EXPECT_EQ(shop->getVideoStarted(), 1);
  advance(1);
  EXPECT_EQ(rewardPopup(), nullptr);
  java().answer("GetVideoADPlayStatus", 1);
  advance(0.35);
  WatchVideoDoubleLayer* popup = rewardPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 1);
  EXPECT_EQ(popup->getRewardType(), DoubleType::Coins);
  EXPECT_EQ(popup->getRewardAmount(), 10);
  // The popup is opened under the level map's window type although the store itself was opened
  // from elsewhere, and the global window type changes with it.
  EXPECT_EQ(popup->getOpenerWindowType(), WindowType::LevelMapHud);
  EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::LevelMapHud);
  EXPECT_EQ(shop->getOpenerType(), WindowType::AdFreeOfferStore);  // the store keeps its own
  EXPECT_FALSE(shop->getVideoButton()->isEnabled());
  EXPECT_EQ(shop->getCurrentProduct(), -1);
}

TEST_F(ShopLayerTableTest, AVideoEndedWithoutRewardGivesNothing) {
  java().answer("GetVideoADStatus", 1);
  // An answer of 2 ends the video without a reward, unlike 1, which means it was watched.
  java().answer("GetVideoADPlayStatus", 2);
  ASSERT_NE(openStore(), nullptr);
  tapNode(shop->getVideoButton());
  advance(2);
  EXPECT_EQ(rewardPopup(), nullptr);
  EXPECT_TRUE(shop->getVideoButton()->isEnabled());  // until the next readiness check
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 0);
}

TEST_F(ShopLayerTableTest, APressWithNoVideoReadyPaysNothingEvenAfterAWatchedVideo) {
  java().answer("GetVideoADStatus", 1);
  java().answer("GetVideoADPlayStatus", 1);
  ASSERT_NE(openStore(), nullptr);
  tapNode(shop->getVideoButton());
  advance(0.5);
  ASSERT_NE(rewardPopup(), nullptr);
  // Removes the popup directly, without collecting, so the store is free for a second press.
  rewardPopup()->removeFromParent();
  // The button is enabled by a check, then the video is gone when it is pressed;
  // the Java part still reports the earlier video as watched.
  advance(5);
  ASSERT_TRUE(shop->getVideoButton()->isEnabled());
  java().answer("GetVideoADStatus", 0);
  tapNode(shop->getVideoButton());
  advance(2);
  EXPECT_EQ(rewardPopup(), nullptr);
  // The single call belongs to the first press. The second started no video, and the old "watched"
  // answer must not be taken as its result.
  EXPECT_EQ(java().countOf("PlayVideoAD"), 1u);
}

TEST_F(ShopLayerTableTest, CloseWaitsForRewardsInFlightAndBackDoesNot) {
  ASSERT_NE(openStore(WindowType::LevelMapHud, 0), nullptr);
  // The purchase starts the flying rewards, and the close press follows while they are in the air,
  // so the store is still on screen half a second later.
  tapNode(pageButton(1));  // bundle 1: coins, then boosters
  tapClose();
  advance(0.5);
  EXPECT_TRUE(onScreen(shop.get()));
  ASSERT_TRUE(shop->rewardsInFlight());
  pressBack();
  advance(0.35);
  EXPECT_FALSE(onScreen(shop.get()));
  // What was still in the air is credited as the store goes, and only once.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 150);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(GlobalData::instance().getToolNum(k), 1) << k;
  advance(5);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 150);
  // The opener must have been told the final balance too, or its own display would keep an older
  // one.
  EXPECT_EQ(opener->refreshedBalances.back(), 150);
}

TEST_F(ShopLayerTableTest, BackFromTheLevelMidBundleCreditsItsBoostersBeforePlayResumes) {
  ASSERT_NE(openStore(WindowType::MapAdFreeOrLevelStore, 0), nullptr);
  tapNode(pageButton(2));  // bundle 2: 600 coins, then 3 of each
  // The booster bar marks the point where the bundle has reached its boosters, so Back interrupts
  // it before they have all landed.
  ASSERT_TRUE(advanceUntil(5, [&] { return shop->getBoosterBar() != nullptr; }));
  pressBack();
  advance(0.35);
  EXPECT_FALSE(onScreen(shop.get()));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 600);
  // The whole list is compared, so the order counts: the boosters are refreshed first and play
  // resumes after that, each exactly once.
  ASSERT_EQ(opener->calls, (std::vector<std::string>{"ToolFreshNumCall", "GetCoinContinuePlayGame"}));
  EXPECT_EQ(opener->refreshedBoosters.back(), (std::vector<int>{3, 3, 3}));
}

TEST_F(ShopLayerTableTest, ClosingResumesTheLevelAndBringsTheBannerBackWhileAdvertisementsAreOn) {
  struct Case {
    int windowType;
    int adShow;
    bool resumed;
    bool banner;
  };
  // The window type decides whether the level resumes, and the advertisement setting decides
  // whether the banner returns; the rows vary one at a time to keep the two apart.
  const Case cases[] = {{WindowType::MapAdFreeOrLevelStore, AdShow::On, true, true},
                        {WindowType::MapAdFreeOrLevelStore, AdShow::OffForGood, true, false},
                        {WindowType::LevelMapHud, AdShow::On, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window type " << c.windowType << ", AdShow " << c.adShow);
    GlobalData::instance().setAdShow(c.adShow);
    // Forgets the calls of the previous round, so the banner count covers this store alone.
    java().clearCalls();
    ASSERT_NE(openStore(c.windowType), nullptr);
    tapClose();
    EXPECT_EQ(effectCount("Music/buttonSub.mp3") > 0, true);
    // Nothing reaches the opener while the store is still leaving; its calls are expected only
    // once the store is off the screen, by 0.35 s.
    advance(0.2);
    EXPECT_TRUE(opener->calls.empty());
    advance(0.15);
    EXPECT_FALSE(onScreen(shop.get()));
    EXPECT_EQ(opener->count("GetCoinContinuePlayGame"), c.resumed ? 1 : 0);
    EXPECT_EQ(java().countOf("GoogleShowBanner"), c.banner ? 1u : 0u);
    opener->removeFromParent();
  }
}

TEST_F(ShopLayerTableTest, ClosingWithTheCollectPopupOpenPaysTheVideoRewardAsOffered) {
  java().answer("GetVideoADStatus", 1);
  java().answer("GetVideoADPlayStatus", 1);
  ASSERT_NE(openStore(WindowType::LevelMapHud, 5), nullptr);
  tapNode(shop->getVideoButton());
  advance(0.5);
  ASSERT_NE(rewardPopup(), nullptr);
  tapClose();  // the store's close button stands clear of the popup's board
  advance(0.35);
  EXPECT_FALSE(onScreen(shop.get()));
  // Nobody pressed Collect, yet the offered ten are paid, and not doubled: 5 + 10 = 15.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 15);
}

}  // namespace
}  // namespace meta_testing
