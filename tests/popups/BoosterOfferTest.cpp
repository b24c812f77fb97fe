// The booster offer over a no-star result: buying the three boosters, the
// coin store for lack of coins, and the result popup's buttons coming back
// whichever way the offer goes.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"
#include "meta/ShopLayerTable.h"
#include "play/BlastPlayingScene.h"
#include "popups/CompleteGameLayer.h"
#include "popups/CompleteTimeShow.h"
#include "popups/ToolSpecialOffLayer.h"

namespace popup_testing {
namespace {

// Keeps references to the result popup and the offer, because the tests go on asking about the
// offer after it has left the screen. The offer is a child of the result popup and the store a
// child of the offer, so each is found by walking its parent's children.
class BoosterOfferTest : public PopupFixture {
 protected:
  // A lost level at index 30 whose failure tip `tip` (1..3) brought the
  // offer, settled on the screen, with this balance.
  ToolSpecialOffLayer* openOffer(int tip, int coins) {
    openLevel(30);
    GlobalData& data = GlobalData::instance();
    // setTotalCoin adds to the balance instead of replacing it, so the difference is passed: to go
    // from 500 to 69 it gets -431.
    data.setTotalCoin(coins - data.getTotalCoin());
    result_ = endLevel(false, 0);
    // No narrowed range, the tip, the offer's draw.
    scriptRandom({1, tip - 1, 0});
    CompleteGameLayer* result = result_.get();
    advanceUntil(2, [result] { return offerOf(result) != nullptr; });
    advance(0.4 + kFrame);
    ToolSpecialOffLayer* offer = offerOf(result);
    // Stored even when no offer came; the caller gets null in that case and must check it before
    // going on.
    offer_ = offer;
    // Drops the sounds of the lost level and of the popups opening, so later counts belong to the
    // test's own taps.
    audio().clear();
    return offer;
  }
  static ToolSpecialOffLayer* offerOf(const CompleteGameLayer* result) {
    for (engine::Node* child : result->getChildren())
      if (auto* offer = dynamic_cast<ToolSpecialOffLayer*>(child)) return offer;
    return nullptr;
  }
  static ShopLayerTable* storeOf(const ToolSpecialOffLayer* offer) {
    for (engine::Node* child : offer->getChildren())
      if (auto* store = dynamic_cast<ShopLayerTable*>(child)) return store;
    return nullptr;
  }
  std::string resultCoins() const { return result_->getScorePanel()->getCoinLabel()->getString(); }
  // Valid after the removal too, because the held reference keeps the offer alive.
  bool gone() const { return offer_->getParent() == nullptr; }

  engine::RefPtr<CompleteGameLayer> result_;
  engine::RefPtr<ToolSpecialOffLayer> offer_;
};

TEST_F(BoosterOfferTest, BuyPaysAtThePressAndTheResultPopupAddsTheThreeBoostersWhenTheOfferHasGone) {
  struct Case {
    int tip;
    int coins;
    int price;
  };
  // Tips 1 and 3 come with exactly the price, which must be enough to buy; tip 2 has 30 coins left
  // over.
  for (const Case& c : {Case{1, 55, 55}, Case{2, 130, 100}, Case{3, 70, 70}}) {
    SCOPED_TRACE(testing::Message() << "tip " << c.tip << " with " << c.coins << " coins");
    // Read anew for each case, since the boosters already owned are not reset and only the gain of
    // three matters.
    const int owned = GlobalData::instance().getToolNum(c.tip);
    ToolSpecialOffLayer* offer = openOffer(c.tip, c.coins);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getBuyType(), c.tip);
    EXPECT_EQ(offer->getBoard()->getPosition(), engine::Vec2(240, 440));
    EXPECT_EQ(offer->getBuyButton()->getShownPictureName(), "BDiscount_BuyButton_" + std::to_string(c.tip) + ".png");
    EXPECT_EQ(offer->getCoinLabel()->getString(), std::to_string(c.coins));
    EXPECT_FALSE(result_->getButtonGroup()->isEnabled());

    tapOn(offer->getBuyButton());
    // The tap has used up a frame by the time it returns, so the press lies one frame back.
    const double pressed = now() - kFrame;
    tapOn(offer->getBuyButton());
    tapOn(offer->getCloseButton());
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1) << "later presses do nothing";
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), c.coins - c.price);
    // The payment is already saved at the press, although the boosters are handed over only when
    // the offer has gone.
    EXPECT_EQ(stored("m_iQianBi"), c.coins - c.price);
    EXPECT_EQ(offer->getCoinLabel()->getString(), std::to_string(c.coins - c.price));
    EXPECT_EQ(resultCoins(), std::to_string(c.coins - c.price));

    // The two further taps have used up time as well, so the wait is worked out from the press: it
    // ends one frame before 0.3 s. Two more frames then cross that moment, which pins down when
    // the offer leaves.
    advance(pressed + 0.3 - kFrame - now());
    EXPECT_FALSE(gone());
    EXPECT_EQ(GlobalData::instance().getToolNum(c.tip), owned);
    advance(2 * kFrame);
    EXPECT_TRUE(gone());
    EXPECT_EQ(GlobalData::instance().getToolNum(c.tip), owned + 3);
    EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
    EXPECT_TRUE(result_->getButtonGroup()->isEnabled());
  }
}

// Today's hang: the result popup switched its buttons off for the offer and
// only the offer's going switches them on again.
TEST_F(BoosterOfferTest, CloseTakesNothingAndTheResultPopupsButtonsWorkAgain) {
  ToolSpecialOffLayer* offer = openOffer(2, 500);
  ASSERT_NE(offer, nullptr);
  tapOn(offer->getCloseButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  advance(0.3 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 500);
  EXPECT_TRUE(result_->getButtonGroup()->isEnabled());
  // Kept only to be compared: Replay must put a different scene in its place.
  BlastPlayingScene* before = runningLevel();
  tapOn(result_->getReplayButton());
  advance(0.5);
  EXPECT_NE(runningLevel(), before) << "Replay answers";
}

TEST_F(BoosterOfferTest, WithTooFewCoinsTheStoreOpensOverTheOfferAndItsCoinsCountOnceItCloses) {
  // One coin short of the price of 70.
  ToolSpecialOffLayer* offer = openOffer(3, 69);
  ASSERT_NE(offer, nullptr);
  tapOn(offer->getBuyButton());
  ShopLayerTable* store = storeOf(offer);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), 2);
  EXPECT_EQ(store->getOpenerType(), WindowType::ToLevelMap);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 69);
  EXPECT_FALSE(gone());
  advance(1);

  // Coins bought in the store; the offer hears of them when the store closes.
  GlobalData::instance().setTotalCoin(100);
  EXPECT_EQ(offer->getCoinLabel()->getString(), "69");
  store->GuanbiCallback(nullptr);
  advance(0.3 + 2 * kFrame);
  ASSERT_EQ(storeOf(offer), nullptr);
  EXPECT_EQ(offer->getCoinLabel()->getString(), "169");
  EXPECT_EQ(resultCoins(), "169");

  tapOn(offer->getBuyButton());
  // 169 - 70 = 99. This press pays instead of opening the store again.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 99);
  EXPECT_EQ(storeOf(offer), nullptr);
  advance(0.3 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_TRUE(result_->getButtonGroup()->isEnabled());
}

TEST_F(BoosterOfferTest, NothingOpensForATipThatNamesNoBooster) {
  // Only tips 1 to 3 stand for a booster. For others create() gives null, so a caller has to be
  // ready for no offer.
  for (int tip : {0, 4, 8}) {
    GlobalData::instance().setThelevelTip(tip);
    EXPECT_EQ(ToolSpecialOffLayer::create(), nullptr) << tip;
  }
}

// The offer handles no key: Back is the result popup's, which goes to the title.
TEST_F(BoosterOfferTest, BackGoesToTheTitleAndTakesNothing) {
  ToolSpecialOffLayer* offer = openOffer(1, 300);
  ASSERT_NE(offer, nullptr);
  director().getEventDispatcher().queueKeyReleased(engine::KeyCode::Back);
  advance(0.3 + 2 * kFrame);
  // The scene has been replaced by now, so the title is looked for in the running scene and not
  // through the result popup.
  engine::Scene* running = director().getRunningScene();
  EXPECT_NE(dynamic_cast<EntryGameLayer*>(running->getChildren().front()), nullptr);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 300);
}

}  // namespace
}  // namespace popup_testing
