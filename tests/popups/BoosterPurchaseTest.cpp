// The booster purchase in a level: its board, the three packs and their
// prices, what each way out hands to the level, and the banner as it leaves.
// The level is a recorder of the call-backs, as the level's booster side
// answers them on its own.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/LevelChooseLayer.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "play/BlastPlayingScene.h"
#include "popups/ToolBuyLayer.h"

namespace popup_testing {
namespace {

// A level that writes down what the purchase calls on it.
class RecordingLevel : public engine::Layer, public LevelPopupOpener {
 public:
  static RecordingLevel* create() { return engine::create<RecordingLevel>(); }
  void ShowTargetLayer(float) override { calls.push_back("ShowTargetLayer"); }
  void TargetShowOut() override { calls.push_back("TargetShowOut"); }
  void ContinuePlayGame() override { calls.push_back("ContinuePlayGame"); }
  // The amount is joined to the name, so one string comparison checks both that the level was
  // called and how many boosters it was given: pack 2 must leave "BuyOverContinuePlayGame 6".
  void BuyOverContinuePlayGame(int boosters) override {
    calls.push_back("BuyOverContinuePlayGame " + std::to_string(boosters));
  }
  void NoCoinContinuePlayGame() override { calls.push_back("NoCoinContinuePlayGame"); }

  // Kept in the order the calls arrive. Tests compare the whole vector, so an extra or repeated
  // call-back fails them just as a missing one does.
  std::vector<std::string> calls;
};

// Runs each purchase over a recording level. openPurchase sets the balance and the booster, opens
// the popup and then empties the recorders, so what a test reads afterwards comes from its own
// taps.
class BoosterPurchaseTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    popup_parts::loadMainSheet();
    engine::Scene* scene = engine::Scene::create();
    level_ = RecordingLevel::create();
    scene->addChild(level_);
    director().runWithScene(scene);
    frames(1);
  }
  // The purchase of `buyType` with this balance, opened as the level opens
  // it and settled on the screen.
  ToolBuyLayer* openPurchase(int buyType, int coins) {
    GlobalData& data = GlobalData::instance();
    // setTotalCoin adds its argument to the balance, so the difference is passed: with 100 coins
    // held, asking for 345 passes 245. Passing the wanted balance itself would let coins pile up
    // from case to case.
    data.setTotalCoin(coins - data.getTotalCoin());
    // Must come before create(), which gives null when the type is not one of 1 to 3.
    data.setBuyType(buyType);
    ToolBuyLayer* popup = ToolBuyLayer::create();
    popup_ = popup;
    if (!popup) return nullptr;
    popup->setPosition(0, 0);
    level_->addChild(popup, 4);
    // The extra frame carries the clock past the 0.35 seconds of the opening before a test taps.
    advance(0.35 + kFrame);
    // Emptied after the opening, because the tests compare full lists and exact counts: a sound,
    // Java call or call-back made while opening would be taken for a result of the tap.
    level_->calls.clear();
    audio().clear();
    java().clearCalls();
    return popup;
  }
  // Can still be asked after the popup has left the level, because popup_ holds a reference of its
  // own.
  bool gone() const { return popup_->getParent() == nullptr; }
  // Searches direct children and returns the first sprite with that picture, or null if there is
  // none.
  static const engine::Sprite* pictureOn(const engine::Node* parent, const std::string& picture) {
    for (engine::Node* child : parent->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == picture)
        return sprite;
    return nullptr;
  }
  // Method names in calling order; the arguments are dropped.
  std::vector<std::string> javaCalls() {
    std::vector<std::string> names;
    for (const engine::JavaCall& call : java().calls())
      names.push_back(call.method);
    return names;
  }

  RecordingLevel* level_ = nullptr;
  engine::RefPtr<ToolBuyLayer> popup_;
};

TEST_F(BoosterPurchaseTest, TheBoardShowsTheBoosterOnSaleWithItsThreePacksAndTheBalance) {
  for (int buyType : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "booster " << buyType);
    ToolBuyLayer* popup = openPurchase(buyType, 345);
    ASSERT_NE(popup, nullptr);
    engine::Sprite* board = popup->getBoard();
    EXPECT_EQ(board->getPosition(), engine::Vec2(240, 425));
    const engine::Size size = board->getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    EXPECT_EQ(popup->getCoinLabel()->getString(), "345");
    const std::string type = std::to_string(buyType);
    ASSERT_NE(pictureOn(board, "Booster_StoreBoard_Use" + type + ".png"), nullptr);
    EXPECT_EQ(pictureOn(board, "Booster_StoreBoard_Use" + type + ".png")->getPosition(), centre + engine::Vec2(0, 40));
    int tutorials = 0;
    for (engine::Node* child : board->getChildren())
      if (auto* tutorial = dynamic_cast<engine::Armature*>(child)) {
        ++tutorials;
        // Movements count from 0 and boosters from 1, so booster 3 plays movement 2.
        EXPECT_EQ(tutorial->getAnimation()->getCurrentMovementIndex(), buyType - 1);
      }
    EXPECT_EQ(tutorials, 1);
    // Offsets from the middle of the board, one for each pack. The item and the button of a pack
    // share the same height.
    const float rows[] = {-25, -115, -210};
    for (int pack = 1; pack <= 3; ++pack) {
      SCOPED_TRACE(testing::Message() << "pack " << pack);
      const float y = centre.y + rows[pack - 1];
      const engine::Sprite* item = pictureOn(board, "BoosterItem" + type + "_" + std::to_string(pack) + ".png");
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->getPosition(), engine::Vec2(110, y));
      engine::MenuItemImage* button = popup->getButton(pack);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->getTag(), pack);
      EXPECT_EQ(button->getPosition(), engine::Vec2(centre.x + 100, y));
      EXPECT_EQ(button->getShownPictureName(), "BoosterButton" + type + "_" + std::to_string(pack) + "_1.png");
    }
    // Button 0 is the close button; the packs answer to their own numbers, 1 to 3.
    EXPECT_EQ(popup->getButton(0)->getPosition(), engine::Vec2(size.width - 18, size.height - 40));
    // Takes this board away before the next booster opens, or the boards would pile up on the one
    // level.
    popup->removeFromParent();
  }
}

TEST_F(BoosterPurchaseTest, APackThePlayerCanPayIsPaidAtThePressAndHandedToTheLevelWhenTheBoardHasLeft) {
  struct Case {
    int buyType;
    int pack;
    int coins;
    int price;
  };
  // Four cases hold exactly the price, which must be enough, and two hold more: 1000 coins less
  // 270 leaves 730.
  const Case cases[] = {{1, 1, 120, 120}, {1, 3, 1000, 270}, {2, 3, 450, 450},
                        {2, 2, 400, 330}, {3, 1, 90, 90},    {3, 2, 150, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "booster " << c.buyType << " pack " << c.pack << " with " << c.coins);
    ToolBuyLayer* popup = openPurchase(c.buyType, c.coins);
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getButton(c.pack));
    // The tap has already moved the clock on by a frame, so the press is dated one frame back.
    const double pressed = now() - kFrame;
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), c.coins - c.price);
    // The saved balance is checked beside the one in memory, so a charge that is never written
    // down fails here.
    EXPECT_EQ(stored("m_iQianBi"), c.coins - c.price);
    EXPECT_EQ(popup->getCoinLabel()->getString(), std::to_string(c.coins - c.price));
    // A second press in the slide out neither charges nor hands over again.
    tapOn(popup->getButton(1));
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), c.coins - c.price);
    // Measured from the press, so the time the second tap took does not matter. The clock stops
    // one frame short of 0.3 seconds, when the coins are gone but the level must not have heard
    // anything yet.
    advance(pressed + 0.3 - kFrame - now());
    EXPECT_TRUE(level_->calls.empty());
    advance(2 * kFrame);
    EXPECT_TRUE(gone());
    // Each pack number stands for three boosters, so the packs bring 3, 6 and 9. Comparing the
    // whole vector also shows the hand-over happened once.
    EXPECT_EQ(level_->calls, std::vector<std::string>{"BuyOverContinuePlayGame " + std::to_string(3 * c.pack)});
  }
}

TEST_F(BoosterPurchaseTest, APackTheCoinsDoNotReachTakesNothingAndSendsThePlayerToTheStoreThroughTheLevel) {
  for (int buyType : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "booster " << buyType);
    const int price = ToolBuyLayer::priceOf(buyType, 2);
    // One coin short is the tightest refusal: pack 2 of booster 2 costs 330, so the player gets
    // 329.
    ToolBuyLayer* popup = openPurchase(buyType, price - 1);
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getButton(2));
    // This second tap falls in the slide out and must be ignored; the single call and the single
    // sound below depend on it.
    tapOn(popup->getButton(3));
    advance(0.3 + kFrame);
    EXPECT_TRUE(gone());
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), price - 1);
    EXPECT_EQ(level_->calls, std::vector<std::string>{"NoCoinContinuePlayGame"});
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  }
}

TEST_F(BoosterPurchaseTest, TheBalanceIsTakenAtThePressSoCoinsThatCameInSinceTheOpeningCount) {
  ToolBuyLayer* popup = openPurchase(1, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getCoinLabel()->getString(), "0");
  // Adds 200 behind the open popup, whose label still says 0. Pack 2 of booster 1 costs just that,
  // so a purchase that went by the balance at opening would refuse it.
  GlobalData::instance().setTotalCoin(200);
  tapOn(popup->getButton(2));
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 0);
  EXPECT_EQ(popup->getCoinLabel()->getString(), "0");
  advance(0.3 + kFrame);
  EXPECT_EQ(level_->calls, std::vector<std::string>{"BuyOverContinuePlayGame 6"});
}

TEST_F(BoosterPurchaseTest, CloseBuysNothingAndGivesPlayBackWhenTheBoardHasLeft) {
  ToolBuyLayer* popup = openPurchase(3, 500);
  ASSERT_NE(popup, nullptr);
  tapOn(popup->getButton(0));
  // Pack 1 would cost 90 of the 500 coins, so the untouched balance below shows that a tap after
  // Close is dropped.
  tapOn(popup->getButton(1));
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
  // The dim is fully clear after 0.1 seconds while the board needs 0.3, so the two are checked
  // apart.
  advance(0.1);
  EXPECT_EQ(popup->getDim()->getOpacity(), 0);
  advance(0.2 + kFrame);
  EXPECT_TRUE(gone());
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 500);
  EXPECT_EQ(level_->calls, std::vector<std::string>{"ContinuePlayGame"});
}

// Whichever way it goes, the purchase hides the native advertisement and
// brings the banner back while advertisements are on.
TEST_F(BoosterPurchaseTest, LeavingByAnyRoadShowsTheBannerAgainOnlyWhileAdsAreOn) {
  struct Case {
    int adShow;
    int button;  // 0 close, else a pack
    int coins;
  };
  // Close, a paid pack and a refused pack are each tried with advertisements on; 0 and -1 both
  // count as off.
  const Case cases[] = {{1, 0, 0}, {1, 1, 500}, {1, 1, 0}, {0, 0, 0}, {0, 2, 500}, {-1, 0, 0}, {-1, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AdShow " << c.adShow << ", button " << c.button << ", coins " << c.coins);
    GlobalData& data = GlobalData::instance();
    data.setAdShow(c.adShow);
    // The same time record and limit in every case, so that adShow alone decides whether the
    // banner is expected.
    data.setAdsTimeRecord(wallClock());
    data.setAdsLimit(7200);
    ToolBuyLayer* popup = openPurchase(2, c.coins);
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getButton(c.button));
    advance(0.3 + kFrame);
    ASSERT_TRUE(gone());
    // Compared in order, so the native advertisement must be hidden before the banner is shown.
    std::vector<std::string> expected{"GoogleHideNative"};
    if (c.adShow >= 1) expected.push_back("GoogleShowBanner");
    EXPECT_EQ(javaCalls(), expected);
  }
}

TEST_F(BoosterPurchaseTest, NothingOpensWithoutABoosterToSell) {
  // The values on both sides of the range 1 to 3, and a negative one.
  for (int buyType : {0, 4, -1}) {
    GlobalData::instance().setBuyType(buyType);
    EXPECT_EQ(ToolBuyLayer::create(), nullptr) << buyType;
  }
}

// The real level takes the purchase's call-backs: Close gives its play back.
TEST_F(BoosterPurchaseTest, OverALevelCloseSwitchesItsTouchAndBoosterButtonsBackOn) {
  BlastPlayingScene* level = openLevel(5);
  ASSERT_NE(level, nullptr);
  // Switched off by hand first, so that finding both on at the end can be put down to Close.
  level->setTouchEnabled(false);
  level->level.controlMenu->setEnabled(false);
  GlobalData::instance().setBuyType(1);
  engine::RefPtr<ToolBuyLayer> popup(ToolBuyLayer::create());
  ASSERT_NE(popup, nullptr);
  level->addChild(popup.get(), 4);
  advance(0.4);
  tapOn(popup->getButton(0));
  advance(0.3 + kFrame);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(level->isTouchEnabled());
  EXPECT_TRUE(level->level.controlMenu->isEnabled());
}

// The purchase handles no key: Back leaves the level for the map, and the
// purchase going with the level still brings the banner back.
TEST_F(BoosterPurchaseTest, BackLeavesTheLevelAndThePurchaseGoesWithTheBannerBack) {
  BlastPlayingScene* level = openLevel(5);
  ASSERT_NE(level, nullptr);
  GlobalData::instance().setTotalCoin(1000);
  GlobalData::instance().setBuyType(2);
  engine::RefPtr<ToolBuyLayer> popup(ToolBuyLayer::create());
  ASSERT_NE(popup, nullptr);
  level->addChild(popup.get(), 4);
  advance(0.4);
  java().clearCalls();
  director().getEventDispatcher().queueKeyReleased(engine::KeyCode::Back);
  advance(0.2 + 2 * kFrame);
  engine::Scene* running = director().getRunningScene();
  EXPECT_NE(dynamic_cast<LevelChooseLayer*>(running->getChildren().front()), nullptr);
  // The test's own reference keeps the popup alive after the level is left, so it can be asked
  // whether it still runs.
  EXPECT_FALSE(popup->isRunning());
  // These two are counted by name, so other Java calls made while the scenes change do not disturb
  // the test.
  EXPECT_EQ(java().countOf("GoogleHideNative"), 1u);
  EXPECT_EQ(java().countOf("GoogleShowBanner"), 1u);
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 1000);
}

}  // namespace
}  // namespace popup_testing
