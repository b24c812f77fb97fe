// The booster buttons: selecting under the spotlight, deselecting, spending
// on the board, and buying through the purchase popup and the coin store.

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LayerColor.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ShopLayerTable.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"
#include "popups/ToolBuyLayer.h"

namespace play_testing {
namespace {

// These numbers index the scene's button and count arrays and are also the tool numbers in
// GlobalData. 0 stands for no booster selected.
constexpr int kLollipop = 1;
constexpr int kRainbowBomb = 2;
constexpr int kReorder = 3;
// Passed to play as the highest level reached; the hint tests show that the reorder is still
// locked at 11.
constexpr int kAllUnlocked = 12;
constexpr double kFrame = 1.0 / 60;

// A null node or one that is not a sprite gives an empty string, so a missing picture fails the
// comparison instead of crashing the test.
std::string pictureOf(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getPictureName() : std::string();
}

// Looks only at direct children and returns the first of the type, or null if there is none. The
// parent itself must not be null.
template <class T>
T* childOf(const engine::Node* parent) {
  for (engine::Node* child : parent->getChildren())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

class BoosterButtonsTest : public PlayFixture {
 protected:
  // Rows of three fruits of a colour, so no board is reordered under a test.
  BlastPlayingScene* playOwning(int lollipops, int rainbowBombs, int reorders) {
    // Stocks are stored before the level starts so that the scene opens with them. The last test
    // shows ToolFreshNumCall bringing in a change made later.
    GlobalData& data = GlobalData::instance();
    data.setToolNum(kLollipop, lollipops);
    data.setToolNum(kRainbowBomb, rainbowBombs);
    data.setToolNum(kReorder, reorders);
    BlastPlayingScene* playing = play(level(board({"1 1 1 2 2 2", "3 3 3 4 4 4"})), kAllUnlocked);
    // Sounds played while the level opened are dropped, so the tests count from zero.
    audio().clear();
    return playing;
  }
  engine::MenuItemImage* button(int booster) const { return layer->boosters.boosterButtons[booster]; }
  void press(int booster) {
    // The button's position is taken in the layer's coordinates, while tap needs world
    // coordinates.
    const engine::Vec2 at = layer->convertToWorldSpace(button(booster)->getPosition());
    tap(at.x, at.y);
  }
  // Frames run between the touch and its release, and once more afterwards, so the scene updates
  // in both states.
  void touchCell(int cell) {
    touchDown(centre(cell).x, centre(cell).y);
    frames(2);
    touchUp(centre(cell).x, centre(cell).y);
    frames(1);
  }
  // Selection shows in three places, the number, the spotlight and the glow on the button, and
  // counts only when all three agree.
  bool selected(int booster) const {
    return layer->boosters.selectedBooster == booster && layer->boosters.boosterSpotlight &&
           button(booster)->getChildByTag(PieceTag::Glow);
  }
  ToolBuyLayer* purchase() const { return childOf<ToolBuyLayer>(layer); }
};

TEST_F(BoosterButtonsTest, ABoosterIsSelectedUnderASpotlightAndDeselectedByASecondPress) {
  // Slot 0 is a filler, so that a booster's number can be used as the index.
  const char* captions[] = {"", "Booster_Desc_Lollipop.png", "Booster_Desc_Rainbow.png", "Booster_Desc_Reorder.png"};
  const char* shades[] = {"", "Booster_lollipop_shade.png", "Booster_Rainbow_shade.png", "Booster_Reorder_shade.png"};
  for (int booster : {kLollipop, kRainbowBomb, kReorder}) {
    SCOPED_TRACE(booster);
    ASSERT_TRUE(playOwning(2, 2, 2));
    // A colour-ball spark on its way to cell 5 lands whatever the booster buttons do.
    engine::RefPtr<engine::Node> spark(engine::Node::create());
    // Put on the same layer as the caption and spotlight; the last check of the loop proves that
    // deselecting removes those and leaves this node alone.
    layer->addChild(spark.get(), 2, BoardTag::SparkToColourBall + 5);
    press(booster);
    ASSERT_TRUE(selected(booster));
    EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 1);
    EXPECT_FALSE(layer->level.pauseButton->isEnabled());
    EXPECT_EQ(pictureOf(layer->getChildByTag(BoardTag::BoosterCaption)), captions[booster]);
    EXPECT_EQ(pictureOf(button(booster)->getChildByTag(PieceTag::Glow)), "Booster_ClickLight.png");

    auto* spotlight = dynamic_cast<engine::ClippingNode*>(layer->boosters.boosterSpotlight);
    ASSERT_NE(spotlight, nullptr);
    engine::RefPtr<engine::ClippingNode> kept(spotlight);  // read after it has gone
    // Inverted clipping draws the shade outside the stencil's shapes, so whatever is in the
    // stencil is left undimmed.
    EXPECT_TRUE(spotlight->isInverted());
    EXPECT_EQ(spotlight->getAlphaThreshold(), 0);
    EXPECT_EQ(spotlight->getLocalZOrder(), 3);
    auto* shade = childOf<engine::LayerColor>(spotlight);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 150);
    // Every cell of the board and the button stay bright.
    const engine::NodeList& bright = spotlight->getStencil()->getChildren();
    // Two rows of six cells make 12, and the button's shape comes last. The checks on the first
    // and last entries rely on this order.
    ASSERT_EQ(bright.size(), 12u + 1u);
    EXPECT_EQ(bright[0]->getPosition(), layer->cellCentre(0));
    EXPECT_EQ(pictureOf(bright[0]), "qx_cube1.png");
    EXPECT_EQ(pictureOf(bright.back()), shades[booster]);
    EXPECT_EQ(bright.back()->getPosition(), button(booster)->getPosition());

    press(booster);
    EXPECT_EQ(layer->boosters.selectedBooster, 0);
    EXPECT_EQ(layer->boosters.boosterSpotlight, nullptr);
    EXPECT_EQ(spotlight->getParent(), nullptr);
    EXPECT_EQ(button(booster)->getChildByTag(PieceTag::Glow), nullptr);
    EXPECT_EQ(layer->getChildByTag(BoardTag::BoosterCaption), nullptr);
    EXPECT_TRUE(layer->level.pauseButton->isEnabled());
    EXPECT_EQ(spark->getParent(), layer);
  }
}

TEST_F(BoosterButtonsTest, APressIsRefusedWhileAnotherBoosterIsSelectedOrPiecesStillMove) {
  // No reorders are owned, so pressing that button would normally open the purchase; here it must
  // not while the lollipop is selected.
  ASSERT_TRUE(playOwning(2, 2, 0));
  press(kLollipop);
  press(kRainbowBomb);
  EXPECT_TRUE(selected(kLollipop));
  EXPECT_EQ(button(kRainbowBomb)->getChildByTag(PieceTag::Glow), nullptr);
  press(kReorder);  // none owned, yet no purchase either
  EXPECT_EQ(purchase(), nullptr);
  // Deselects the lollipop first, so that the unsettled board is the only thing left to refuse the
  // next press.
  press(kLollipop);
  layer->gravity.boardSettled = 0;
  // Calls the button's handler directly, so the refusal is tested in the handler itself and not in
  // the touch handling.
  layer->ToolSpecialCall(button(kRainbowBomb));
  EXPECT_EQ(layer->boosters.selectedBooster, 0);
}

TEST_F(BoosterButtonsTest, ASelectedBoosterIsSpentOnTheNextPieceTouched) {
  struct Case {
    int booster;
    const char* sound;
  };
  for (const Case& c : {Case{kLollipop, "Music/LollipopUse.mp3"}, Case{kRainbowBomb, "Music/RainbowBombUse.mp3"},
                        Case{kReorder, "Music/Reorder.mp3"}}) {
    SCOPED_TRACE(c.booster);
    // A fresh level for each booster, with two of each in stock again.
    ASSERT_TRUE(playOwning(2, 2, 2));
    press(c.booster);
    touchCell(9);
    EXPECT_EQ(effectCount(c.sound), 1);
    // The scene's count and the stored one must fall together, from 2 to 1.
    EXPECT_EQ(layer->boosters.boosterCounts[c.booster], 1);
    EXPECT_EQ(GlobalData::instance().getToolNum(c.booster), 1);
    EXPECT_EQ(layer->boosters.selectedBooster, 0);
    EXPECT_EQ(layer->boosters.boosterSpotlight, nullptr);
    // The touch was used up by the booster and did not start a chain on cell 9.
    EXPECT_TRUE(chain().empty());
    // The sign of a start differs by booster: the lollipop empties cell 9, the rainbow bomb sets
    // knifeSprite and the reorder sets its running flag.
    advance(0.5);
    // What each booster does is its own test's; here it has begun.
    const bool begun = c.booster == kLollipop      ? layer->board.boardCells[9].state == 0
                       : c.booster == kRainbowBomb ? layer->turn.knifeSprite != nullptr
                                                   : layer->reorder.running;
    EXPECT_TRUE(begun);
  }
}

TEST_F(BoosterButtonsTest, ABoosterAtZeroIsBoughtAndCountedAtOnceWhileItsFlyInOnlyShowsIt) {
  ASSERT_TRUE(playOwning(0, 0, 0));
  GlobalData::instance().setTotalCoin(1000);
  // With none in stock the press opens the purchase instead of selecting, so selectedBooster stays
  // 0.
  press(kLollipop);
  ToolBuyLayer* buying = purchase();
  ASSERT_NE(buying, nullptr);
  EXPECT_EQ(GlobalData::instance().getBuyType(), kLollipop);
  EXPECT_EQ(buying->getLocalZOrder(), 4);
  EXPECT_EQ(layer->boosters.selectedBooster, 0);

  buying->ToolBuyCallBack(buying->getButton(2));
  // Time for the popup to close, with two frames to spare.
  advance(0.3 + 2 * kFrame);
  EXPECT_EQ(purchase(), nullptr);
  // The purchase is credited before the fly-in lands: stock and scene count already say 6, while
  // the picture on the button, child 22, still shows 0.
  EXPECT_EQ(GlobalData::instance().getToolNum(kLollipop), 6);
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], 6);
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
  engine::Node* flyIn = layer->getChildByTag(BoardTag::BoosterFlyIn + kLollipop);
  ASSERT_NE(flyIn, nullptr);
  engine::RefPtr<engine::Node> kept(flyIn);
  EXPECT_EQ(pictureOf(flyIn), "Reward_Booster_Hammer.png");
  // It rises from (240, 320) to the middle of the screen before it flies to the button.
  EXPECT_EQ(flyIn->getPositionX(), 240);
  // The wide tolerance allows for the short distance it has already risen in the frames since it
  // appeared.
  EXPECT_NEAR(flyIn->getPositionY(), 320, 20);
  bool countShown = false;
  for (engine::Node* child : flyIn->getChildren()) countShown = countShown || pictureOf(child) == "Reward_Booster_6.png";
  EXPECT_TRUE(countShown);
  EXPECT_EQ(pictureOf(button(kLollipop)->getChildByTag(22)), "Booster_Num_0.png");

  advance(1.8);
  EXPECT_EQ(flyIn->getParent(), nullptr);
  EXPECT_EQ(effectCount("Music/TargetShow.mp3"), 1);
  EXPECT_EQ(pictureOf(button(kLollipop)->getChildByTag(22)), "Booster_Num_Board.png");
  EXPECT_EQ(layer->level.levelHud->getBoosterShown(kLollipop), 6);
  // Still 6 after landing: the fly-in updates the display and must not credit the purchase a
  // second time.
  EXPECT_EQ(GlobalData::instance().getToolNum(kLollipop), 6);
  EXPECT_TRUE(layer->isTouchEnabled());
}

TEST_F(BoosterButtonsTest, TooFewCoinsOpenTheStoreAndTheStoreClosingReopensThePurchase) {
  ASSERT_TRUE(playOwning(0, 0, 0));
  // Passing the negated balance leaves the player short of the price, whatever the balance was.
  GlobalData::instance().setTotalCoin(-GlobalData::instance().getTotalCoin());
  press(kRainbowBomb);
  ASSERT_NE(purchase(), nullptr);
  purchase()->ToolBuyCallBack(purchase()->getButton(1));
  advance(0.3 + 2 * kFrame);
  EXPECT_EQ(purchase(), nullptr);
  ShopLayerTable* store = childOf<ShopLayerTable>(layer);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), 4);
  EXPECT_EQ(GlobalData::instance().getWindowType(), WindowType::MapAdFreeOrLevelStore);
  EXPECT_FALSE(layer->isTouchEnabled());

  // The store goes: the purchase of the same booster is back, play still held.
  store->removeFromParent();
  // Called by hand to stand for the store's closing. No button is pressed again, so the scene must
  // remember which booster was being bought.
  layer->GetCoinContinuePlayGame();
  ASSERT_NE(purchase(), nullptr);
  EXPECT_EQ(purchase()->getBuyType(), kRainbowBomb);
  // The reopened popup still covers the board, so both touches and the control menu have to stay
  // off.
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_FALSE(layer->level.controlMenu->isEnabled());
}

TEST_F(BoosterButtonsTest, BoostersCreditedElsewhereShowOnTheButtonsAndAFreeOneStaysUnlimited) {
  ASSERT_TRUE(playOwning(0, 0, 0));
  // A count of -1 marks a booster as free and unlimited.
  layer->boosters.boosterCounts[kReorder] = -1;
  GlobalData::instance().setToolNum(kLollipop, 4);
  // Gives the refresh a stored number it could wrongly copy over the -1.
  GlobalData::instance().setToolNum(kReorder, 7);
  layer->ToolFreshNumCall();
  EXPECT_EQ(layer->boosters.boosterCounts[kLollipop], 4);
  EXPECT_EQ(pictureOf(button(kLollipop)->getChildByTag(22)), "Booster_Num_Board.png");
  EXPECT_EQ(button(kLollipop)->getChildByTag(22)->getPositionY(), button(kLollipop)->getContentSize().height / 2 + 3);
  EXPECT_EQ(layer->level.levelHud->getBoosterShown(kLollipop), 4);
  // Nothing was credited for this one, so the refresh leaves its count and picture at 0.
  EXPECT_EQ(layer->boosters.boosterCounts[kRainbowBomb], 0);
  EXPECT_EQ(pictureOf(button(kRainbowBomb)->getChildByTag(22)), "Booster_Num_0.png");
  EXPECT_EQ(layer->boosters.boosterCounts[kReorder], -1);
}

}  // namespace
}  // namespace play_testing
