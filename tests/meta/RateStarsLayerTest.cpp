#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/RateStarsLayer.h"

namespace meta_testing {
namespace {

class RateStarsLayerTest : public MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    if (IsSkipped()) return;
    // The result popup beneath, with a button of its own where the rating board does not reach.
    resultPopup = addOpener();
    engine::MenuItemImage* replay =
        engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", [this](engine::Node*) { ++replays; });
    replay->setPosition(240, 120);
    // And one that the rating board hides once it has come to rest at (240, 460).
    engine::MenuItemImage* hidden =
        engine::MenuItemImage::create("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", [this](engine::Node*) { ++hiddenPresses; });
    hidden->setPosition(120, 560);
    resultPopup->addChild(engine::Menu::create({replay, hidden}));
    // The store says a prompt is due: level index 6 of a player below level 25.
    GlobalData::instance().setCurrentLevel(6);
    ASSERT_EQ(GlobalData::instance().getIsRate(), 1);
    popup = RateStarsLayer::create();
    ASSERT_NE(popup.get(), nullptr);
    resultPopup->addChild(popup.get(), 3);
  }

  engine::Vec2 buttonOnBoard(float x, float y) { return worldOf(popup->getBoard(), {x, y}); }
  engine::Vec2 rateButton() {
    const engine::Size size = popup->getBoard()->getContentSize();
    return buttonOnBoard(size.width / 2, size.height / 2 - 90);
  }
  engine::Vec2 closeButton() {
    const engine::Size size = popup->getBoard()->getContentSize();
    return buttonOnBoard(size.width - 40, size.height - 50);
  }

  OpenerProbe* resultPopup = nullptr;
  engine::RefPtr<RateStarsLayer> popup;
  int replays = 0;
  int hiddenPresses = 0;
};

TEST_F(RateStarsLayerTest, SlidesInOverADimAndPlaysTheSlideSound) {
  EXPECT_EQ(popup->getBoard()->getPosition(), engine::Vec2(240, 1000));
  EXPECT_EQ(popup->getDim()->getOpacity(), 0);
  EXPECT_EQ(effectCount("Music/BoardSlide.mp3"), 1);
  advance(0.6);
  EXPECT_EQ(popup->getBoard()->getPosition(), engine::Vec2(240, 460));
  advance(0.45);
  EXPECT_EQ(popup->getDim()->getOpacity(), 150);
}

TEST_F(RateStarsLayerTest, RateOpensTheRatingPageAndMarksTheAppRatedForGood) {
  advance(0.6);
  tapAt(rateButton());
  EXPECT_EQ(java().countOf("GoogleLike"), 1u);
  EXPECT_EQ(effectCount("Music/buttonSub.mp3"), 2);  // its own click, then the close's
  EXPECT_EQ(GlobalData::instance().getIsRate(), 0);
  EXPECT_EQ(store().getInteger("m_GivenStar", 0), 1);
  advance(0.35);
  EXPECT_FALSE(onScreen(popup.get()));
}

TEST_F(RateStarsLayerTest, RateMarksTheAppRatedWhenTheRatingPageCannotBeOpened) {
  java().setMissing("GoogleLike");
  advance(0.6);
  tapAt(rateButton());
  EXPECT_EQ(GlobalData::instance().getIsRate(), 0);
}

TEST_F(RateStarsLayerTest, CloseGoesWithoutRating) {
  advance(0.6);
  tapAt(closeButton());
  advance(0.35);
  EXPECT_FALSE(onScreen(popup.get()));
  EXPECT_EQ(java().countOf("GoogleLike"), 0u);
  EXPECT_EQ(GlobalData::instance().getIsRate(), 1);  // the prompt comes back at the next due level
}

TEST_F(RateStarsLayerTest, TouchesBesideTheBoardReachTheResultPopupAndTouchesOnItStopThere) {
  advance(0.6);
  tap(240, 120);
  EXPECT_EQ(replays, 1);
  EXPECT_TRUE(onScreen(popup.get()));
  tap(120, 560);  // a blank part of the board, over a button of the result popup
  EXPECT_EQ(hiddenPresses, 0);
  EXPECT_TRUE(onScreen(popup.get()));
  tap(closeButton().x, closeButton().y);  // the board's own buttons still work
  advance(0.4);
  EXPECT_FALSE(onScreen(popup.get()));
  tap(120, 560);
  EXPECT_EQ(hiddenPresses, 1) << "gone, the board hides nothing";
}

}  // namespace
}  // namespace meta_testing
