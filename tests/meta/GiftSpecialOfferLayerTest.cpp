/*
 * Checks a gift offer that is opened over a probe standing in for the map's heads-up display. The
 * tests start with open(), which sets a balance of 420, adds the opener, opens the offer on it and
 * lets 0.4 s pass. They then tap points measured on the board, let time run and read the calls the
 * opener has recorded. The balance is read as well, because paying is the opener's work and the
 * offer must leave it alone.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/GiftSpecialOfferLayer.h"

namespace meta_testing {
namespace {

class GiftSpecialOfferLayerTest : public MetaFixture {
 protected:
  void open(int windowType = WindowType::LevelMapHud) {
    setBalance(420);
    hud = addOpener();
    offer = openOn<GiftSpecialOfferLayer>(hud, windowType);
    ASSERT_NE(offer.get(), nullptr);
    advance(0.4);
  }
  // Measured from the board's present place and size, so ask for it after open(), when the board
  // has stopped moving.
  engine::Vec2 giftArea() { return worldOf(offer->getBoard(), {offer->getBoard()->getContentSize().width / 2, 90}); }
  engine::Vec2 closeButton() {
    const engine::Size size = offer->getBoard()->getContentSize();
    return worldOf(offer->getBoard(), {size.width - 40, size.height - 110});
  }

  OpenerProbe* hud = nullptr;
  engine::RefPtr<GiftSpecialOfferLayer> offer;
};

TEST_F(GiftSpecialOfferLayerTest, SlidesInWithTheBalanceAndTheAnimatedGift) {
  open();
  EXPECT_EQ(offer->getBoard()->getPosition(), engine::Vec2(240, 480));
  EXPECT_EQ(offer->getCoinLabel()->getString(), "420");
  engine::Armature* deal = nullptr;
  // The armature is found by its type among the board's children; with several, the last would
  // win.
  for (engine::Node* child : offer->getBoard()->getChildren())
    if (auto* armature = dynamic_cast<engine::Armature*>(child)) deal = armature;
  ASSERT_NE(deal, nullptr);
  EXPECT_EQ(deal->getArmatureName(), "SuperDealAni");
  EXPECT_EQ(deal->getAnimation()->getCurrentMovementIndex(), 0);
  advance(0.3);
  EXPECT_EQ(offer->getDim()->getOpacity(), 160);
  // Modal: a button of the map beside the board takes no touch.
  int pressedBeneath = 0;
  engine::MenuItemImage* beneath = engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png",
                                                                 [&](engine::Node*) { ++pressedBeneath; });
  beneath->setPosition(15, 30);
  hud->addChild(engine::Menu::create({beneath}), -1);
  tap(10, 20);
  EXPECT_EQ(pressedBeneath, 0);
}

TEST_F(GiftSpecialOfferLayerTest, TheGiftIsPaidOnceByTheHudAfterTheBoardHasLeft) {
  open();
  tapAt(giftArea());
  tapAt(giftArea());  // a second tap while the board waits to leave
  // Both taps sound, yet one payment follows: the sound does not show that a tap was accepted.
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 2);
  tapAt(closeButton());  // the pack is on its way: Close no longer sends it away without it
  advance(0.7);
  EXPECT_TRUE(hud->calls.empty());
  advance(0.2);
  EXPECT_EQ(hud->calls, std::vector<std::string>{"GiftRewardsCallBack"});
  EXPECT_FALSE(onScreen(offer.get()));
  // Time enough for a second payment to show if the second tap had queued one.
  advance(1);
  EXPECT_EQ(hud->count("GiftRewardsCallBack"), 1);
  // The offer credits nothing itself.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 420);
}

TEST_F(GiftSpecialOfferLayerTest, OnlyTheHudOpenerIsPaid) {
  // Same tap, other window type: the board leaves as before, but the opener gets no call.
  open(WindowType::MapAdFreeOrLevelStore);
  tapAt(giftArea());
  advance(1);
  EXPECT_TRUE(hud->calls.empty());
  EXPECT_FALSE(onScreen(offer.get()));
}

TEST_F(GiftSpecialOfferLayerTest, CloseChangesNothing) {
  open();
  const int boosters = GlobalData::instance().getToolNum(1);
  tapAt(closeButton());
  advance(0.35);
  EXPECT_FALSE(onScreen(offer.get()));
  EXPECT_TRUE(hud->calls.empty());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 420);
  EXPECT_EQ(GlobalData::instance().getToolNum(1), boosters);
}

TEST_F(GiftSpecialOfferLayerTest, TheCoinCounterKeepsTheBalanceOfItsOpening) {
  open();
  // The balance changes under the open offer, and the label must not follow it.
  setBalance(100);
  advance(1);
  EXPECT_EQ(offer->getCoinLabel()->getString(), "420");
}

}  // namespace
}  // namespace meta_testing
