// The continue offer's choices: buying, the coin store for lack of coins, the
// video continue, giving up, and how it ends when the level takes it away.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/LevelChooseLayer.h"
#include "meta/ShopLayerTable.h"
#include "play/BlastPlayingScene.h"
#include "popups/RelifeTimeLayer.h"

namespace popup_testing {
namespace {

using Outcome = RelifeTimeLayer::Outcome;

// Each test opens an offer with settledOffer, presses its buttons and reads the outcome. The press
// and the outcome are separate moments: coins go at the press, while the outcome stays None until
// the popup leaves.
class ContinueOfferChoiceTest : public PopupFixture {
 protected:
  // A settled first offer after running out of moves, with this balance; the
  // draw decides the layout (odd: one button, even: the video as well).
  RelifeTimeLayer* settledOffer(int coins, int draw = 1, int offerNumber = 1) {
    // A fresh level for every offer, so a loop over cases carries no earlier popup or continue
    // count along.
    openLevel(5);
    GlobalData::instance().setTotalCoin(coins - GlobalData::instance().getTotalCoin());
    java().answer("GetVideoADStatus", 1);
    // The offer counts itself on top of the continues already made, so the second offer needs a
    // count of 1.
    runningLevel()->end.continueCount = offerNumber - 1;
    // Must be set before the offer is made, since the draw is taken while the offer is built.
    scriptRandom({draw});
    RelifeTimeLayer* popup = offerContinue(1);
    popup_ = popup;
    advance(0.3 + kFrame);
    audio().clear();
    java().clearCalls();
    return popup;
  }
  bool gone() const { return popup_->getParent() == nullptr; }
  // The coin store is a direct child of the offer while it is open; null means it is not.
  static ShopLayerTable* store(const RelifeTimeLayer* popup) {
    for (engine::Node* child : popup->getChildren())
      if (auto* found = dynamic_cast<ShopLayerTable*>(child)) return found;
    return nullptr;
  }

  // Keeps the popup alive once it has left the level, so its outcome and position can still be
  // read.
  engine::RefPtr<RelifeTimeLayer> popup_;
};

TEST_F(ContinueOfferChoiceTest, APaidContinueGoesOnWithTheMovesShown) {
  struct Case {
    int offerNumber;
    int coins;
  };
  // 40 and 80 are exactly the prices of offers 1 and 2, so an equal balance must do. Offer 5 costs
  // 300, and 301 leaves a single coin.
  for (const Case& c : {Case{1, 40}, Case{1, 500}, Case{2, 80}, Case{5, 301}}) {
    SCOPED_TRACE(testing::Message() << "offer " << c.offerNumber << " with " << c.coins << " coins");
    RelifeTimeLayer* popup = settledOffer(c.coins, 1, c.offerNumber);
    const int price = RelifeTimeLayer::priceOf(c.offerNumber);
    tapOn(popup->getBuyButton());
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), c.coins - price);
    EXPECT_EQ(stored("m_iQianBi"), c.coins - price);
    EXPECT_EQ(popup->getCoinLabel()->getString(), std::to_string(c.coins - price));
    // The paid continue is given half a second after the press. The test stops just before that
    // moment, then steps just past it.
    advance(0.5 - 2 * kFrame);
    EXPECT_FALSE(gone());
    EXPECT_EQ(popup->getOutcome(), Outcome::None);
    advance(3 * kFrame);
    EXPECT_TRUE(gone());
    EXPECT_EQ(popup->getOutcome(), Outcome::Continued);
    EXPECT_EQ(popup->getOutcomeMoves(), 5);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), c.coins - price) << "nothing paid back";
  }
}

// Once a continue is paid, neither another buy nor the close button can
// charge again or end the level before the popup has gone.
TEST_F(ContinueOfferChoiceTest, TheFirstChoiceIsTheOnlyOne) {
  RelifeTimeLayer* popup = settledOffer(200, 2);
  // Status 2 ends the video without a reward, so a poll still running after the purchase would
  // lose the level and show up in the outcome.
  java().answer("GetVideoADPlayStatus", 2);
  tapOn(popup->getVideoButton());
  tapOn(popup->getBuyButton());
  EXPECT_FALSE(popup->getButtonGroup()->isEnabled());
  tapOn(popup->getBuyButton());
  tapOn(popup->getCloseButton());
  // Called directly, because a tap cannot get through the disabled group; the handlers must refuse
  // a second choice themselves.
  popup->NextSceneCallBack(nullptr);
  popup->ReturnToolCallBack(nullptr);
  // 200 less one price of 40: the later presses charged nothing.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 160);
  advance(1);
  EXPECT_TRUE(gone());
  EXPECT_EQ(popup->getOutcome(), Outcome::Continued);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 0u) << "the video poll stopped with the purchase";
}

TEST_F(ContinueOfferChoiceTest, TooFewCoinsOpenTheStoreAndTheOfferWaitsBeneath) {
  // One coin less than the first offer's price of 40.
  RelifeTimeLayer* popup = settledOffer(39);
  // Set to 0 so that the 4 below can only come from opening the store.
  GlobalData::instance().setWindowType(0);
  tapOn(popup->getBuyButton());
  ShopLayerTable* shop = store(popup);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getLocalZOrder(), 2);
  EXPECT_EQ(GlobalData::instance().getWindowType(), 4);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 39);
  advance(1);
  EXPECT_FALSE(gone());
  EXPECT_EQ(popup->getOutcome(), Outcome::None);

  // Coins bought in the store count once the store has told the offer.
  shop->removeFromParent();
  // The global balance is now 39 + 100 = 139, but the offer still reckons with 39 and opens the
  // store again.
  GlobalData::instance().setTotalCoin(100);
  tapOn(popup->getBuyButton());
  EXPECT_NE(store(popup), nullptr) << "the offer tests its own copy of the balance";
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 139);
  store(popup)->removeFromParent();
  // Brings the offer's copy and its label up to the global balance; after this the same button
  // charges 40 and leaves 99.
  popup->SetCoinNewNum();
  EXPECT_EQ(popup->getCoinLabel()->getString(), "139");
  tapOn(popup->getBuyButton());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 99);
  advance(0.5 + kFrame);
  EXPECT_EQ(popup->getOutcome(), Outcome::Continued);
}

TEST_F(ContinueOfferChoiceTest, AWatchedVideoContinuesWithThreeMovesWhateverThePictureShows) {
  GlobalData::instance().setDynamicDifficult(20);  // the picture will show +33
  RelifeTimeLayer* popup = settledOffer(0, 2);
  ASSERT_TRUE(popup->isTwoButtonLayout());
  ASSERT_EQ(popup->getGrantMoves(), 33);
  // 0 and 3 both mean keep waiting, and 1 means watched. With a poll every half second the answers
  // fall at 0.5, 1.0 and 1.5 seconds.
  java().answerSequence("GetVideoADPlayStatus", {0, 3, 1});
  tapOn(popup->getVideoButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  const auto started = java().callsTo("PlayVideoAD");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arguments, std::vector<int>{1});
  EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), wallClock() + 30);
  advance(0.5 + kFrame);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 1u);
  advance(1.0);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 3u);
  EXPECT_FALSE(gone());
  // The popup does not go at the poll that reports success but about 0.3 seconds later.
  advance(0.1 + 0.2 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_EQ(popup->getOutcome(), Outcome::Continued);
  // The video brings a fixed 3 moves, not the 33 worked out for the paid continue.
  EXPECT_EQ(popup->getOutcomeMoves(), 3);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 0);
}

TEST_F(ContinueOfferChoiceTest, AVideoEndedWithoutRewardLosesTheLevel) {
  RelifeTimeLayer* popup = settledOffer(100, 2);
  // The second poll, at 1.0 seconds, gets the 2 that ends the wait without a reward.
  java().answerSequence("GetVideoADPlayStatus", {0, 2});
  tapOn(popup->getVideoButton());
  advance(1.0 + kFrame);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), 2u);
  advance(0.3 + kFrame);
  EXPECT_TRUE(gone());
  // This way out ends at 600, while the close button sends the popup to 800, so the height tells
  // which slide ran.
  EXPECT_FLOAT_EQ(popup->getPositionY(), 600);
  EXPECT_EQ(popup->getOutcome(), Outcome::GaveUp);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
}

TEST_F(ContinueOfferChoiceTest, WhileTheVideoIsPolledTheOtherButtonsStillWork) {
  RelifeTimeLayer* popup = settledOffer(100, 2);
  java().answer("GetVideoADPlayStatus", 0);
  tapOn(popup->getVideoButton());
  advance(1.2);
  tapOn(popup->getCloseButton());
  const std::size_t polls = java().countOf("GetVideoADPlayStatus");
  // From here a poll would report a watched video and continue the level, so GaveUp also proves
  // that closing stopped the polling.
  java().answer("GetVideoADPlayStatus", 1);
  advance(1);
  EXPECT_EQ(java().countOf("GetVideoADPlayStatus"), polls);
  EXPECT_EQ(popup->getOutcome(), Outcome::GaveUp);
}

TEST_F(ContinueOfferChoiceTest, GivingUpSlidesTheOfferAwayAndLosesTheLevel) {
  RelifeTimeLayer* popup = settledOffer(100);
  engine::Sprite* dim = nullptr;
  for (engine::Node* child : popup->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == "QX_Win_Black.png")
      dim = sprite;
  ASSERT_NE(dim, nullptr);
  tapOn(popup->getCloseButton());
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  advance(0.1);
  // The dim clears in 0.1 seconds, well before the popup itself goes at 0.3.
  EXPECT_EQ(dim->getOpacity(), 0);
  EXPECT_FALSE(gone());
  advance(0.2 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_FLOAT_EQ(popup->getPositionY(), 800);
  EXPECT_EQ(popup->getOutcome(), Outcome::GaveUp);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
}

// A continue paid for in the moment before the popup goes, when the level is
// won meanwhile (the level slides its popup away itself) or left with Back,
// never reaches the level: the coins come back.
TEST_F(ContinueOfferChoiceTest, AContinuePaidButNeverGivenIsPaidBack) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "the level is won meanwhile" : "Back leaves for the map");
    RelifeTimeLayer* popup = settledOffer(100);
    tapOn(popup->getBuyButton());
    ASSERT_EQ(GlobalData::instance().getTotalCoin(), 60);
    if (won) {
      // Stands in for the level's own slide: the popup is removed after 0.2 seconds, before the
      // half second at which the paid continue would be given.
      popup->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, {0, 700}), engine::RemoveSelf::create()));
    } else {
      pressBack();
      ASSERT_NE(dynamic_cast<LevelChooseLayer*>(director().getRunningScene()->getChildren().front()), nullptr);
    }
    advance(0.2 + 2 * kFrame);
    EXPECT_TRUE(gone());
    // None tells this from giving up: the popup left without any outcome, and the 40 coins taken
    // at the press came back, 60 to 100, in the saved balance too.
    EXPECT_EQ(popup->getOutcome(), Outcome::None);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
    EXPECT_EQ(stored("m_iQianBi"), 100);
  }
}

TEST_F(ContinueOfferChoiceTest, BackIsTheLevelsAndTouchesStopAtTheOffer) {
  RelifeTimeLayer* popup = settledOffer(100);
  struct Beneath : engine::Layer {
    int touches = 0;
    // Counts the touch and always claims it, since the count is above 0 after the increment.
    bool onTouchBegan(engine::Touch&) override { return ++touches > 0; }
  };
  auto* beneath = engine::create<Beneath>();
  beneath->setTouchEnabled(true);
  // Added at 3, on the understanding that the offer stands above it; otherwise the tap would reach
  // this layer first.
  runningLevel()->addChild(beneath, 3);
  tap(240, 560);
  EXPECT_EQ(beneath->touches, 0);
  EXPECT_FALSE(gone());
  pressBack();
  EXPECT_NE(dynamic_cast<LevelChooseLayer*>(director().getRunningScene()->getChildren().front()), nullptr);
  advance(0.2 + kFrame);
  EXPECT_EQ(popup->getOutcome(), Outcome::None);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100);
}

}  // namespace
}  // namespace popup_testing
