// The continue offer as it is built: price, title, layout and the moves bonus.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "popups/RelifeTimeLayer.h"

namespace popup_testing {
namespace {

// Builds offers and reads their parts without pressing anything. What is checked follows from four
// inputs set beforehand: the offer number, the way the level was lost, the random draw and the
// counters in GlobalData.
class ContinueOfferLayoutTest : public PopupFixture {
 protected:
  // The offer number `offer` of a level lost by moves or by a bomb.
  RelifeTimeLayer* offer(int number, int failType = 1) {
    // Opens a level only when none is running, so a test can open one itself and change its state
    // before the offer is built.
    if (!runningLevel()) openLevel(5);
    // Offer 3 is the one made after two continues, so the count is set to 2.
    runningLevel()->end.continueCount = number - 1;
    return offerContinue(failType);
  }
  // Turns an offset from the middle of the board into a position on it, so the expectations hold
  // for any board size.
  static engine::Vec2 onBoard(const RelifeTimeLayer* popup, float dx, float dy) {
    const engine::Size size = popup->getBoard()->getContentSize();
    return {size.width / 2 + dx, size.height / 2 + dy};
  }
  // Counts the armatures directly on the board that are playing the given movement.
  static int armaturesPlaying(const engine::Node* board, int movement) {
    int count = 0;
    for (engine::Node* child : board->getChildren())
      if (auto* armature = dynamic_cast<engine::Armature*>(child))
        count += armature->getAnimation()->getCurrentMovementIndex() == movement ? 1 : 0;
    return count;
  }
};

TEST_F(ContinueOfferLayoutTest, EachOfferOfALevelCostsMoreUpToTheFifth) {
  struct Case {
    int number;
    int price;
    int pricePicture;
    int movement;  // of the offer animation, -1 none
  };
  // The price stops rising at offer 5, and so do the price picture and the movement, which is the
  // offer number less one from the second offer on.
  const Case cases[] = {{1, 40, 1, -1}, {2, 80, 2, 1}, {3, 150, 3, 2}, {4, 220, 4, 3},
                        {5, 300, 5, 4}, {6, 300, 5, 4}, {9, 300, 5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offer " << c.number);
    openLevel(5);
    RelifeTimeLayer* popup = offer(c.number);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GlobalData::instance().getRelifeTime(), c.number);
    // getRelifeTime keeps the true count while the offer number is capped: offer 9 reads 9 there
    // and 5 here.
    EXPECT_EQ(popup->getOfferNumber(), std::min(c.number, 5));
    EXPECT_EQ(RelifeTimeLayer::priceOf(popup->getOfferNumber()), c.price);
    ASSERT_NE(popup->getPricePicture(), nullptr);
    EXPECT_EQ(popup->getPricePicture()->getPictureName(), "Continue_BuyNum_" + std::to_string(c.pricePicture) + ".png");
    // Anchored at the middle of its left edge, so price pictures of different widths all start at
    // x 190.
    EXPECT_EQ(popup->getPricePicture()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(popup->getPricePicture()->getPositionX(), 190);
    // The offer animation comes in at 0.7 seconds; the test looks one frame before and one frame
    // after.
    advance(0.7 - kFrame);
    EXPECT_EQ(popup->getOfferAnimation(), nullptr);
    advance(2 * kFrame);
    if (c.movement < 0) {
      EXPECT_EQ(popup->getOfferAnimation(), nullptr);
      continue;
    }
    ASSERT_NE(popup->getOfferAnimation(), nullptr);
    EXPECT_EQ(popup->getOfferAnimation()->getAnimation()->getCurrentMovementIndex(), c.movement);
    EXPECT_EQ(popup->getOfferAnimation()->getPosition(), onBoard(popup, 0, -30));
  }
}

TEST_F(ContinueOfferLayoutTest, TheTitleAndTheLaterOffersTellABombFromRunningOutOfMoves) {
  for (int failType : {1, 0}) {
    SCOPED_TRACE(failType ? "out of moves" : "a bomb");
    openLevel(5);
    // Cleared after the level has opened, so the one board sound counted below belongs to the
    // offer.
    audio().clear();
    RelifeTimeLayer* popup = offer(3, failType);
    EXPECT_EQ(popup->getFailType(), failType);
    ASSERT_NE(popup->getTitle(), nullptr);
    EXPECT_EQ(popup->getTitle()->getPictureName(), failType ? "Continue_Title1.png" : "Continue_Title2.png");
    const engine::Size board = popup->getBoard()->getContentSize();
    EXPECT_EQ(popup->getTitle()->getPosition(), engine::Vec2(board.width / 2, board.height - 30));
    EXPECT_EQ(effectCount("Music/BoardSlide.mp3"), 1);
    advance(0.7 + kFrame);
    // Movement 5 is the extra armature of an offer after a bomb; running out of moves has none.
    EXPECT_EQ(armaturesPlaying(popup->getBoard(), 5), failType ? 0 : 1);
    // With the bomb shown as well, the offer animation is drawn at 0.8 of its size and 10 lower.
    EXPECT_FLOAT_EQ(popup->getOfferAnimation()->getScale(), failType ? 1 : 0.8f);
    EXPECT_EQ(popup->getOfferAnimation()->getPosition(), onBoard(popup, 0, failType ? -30 : -40));
  }
}

TEST_F(ContinueOfferLayoutTest, TheFirstOfferSometimesOffersAVideo) {
  struct Case {
    const char* what;
    int draw;
    int videoStatus;  // -1: the method is missing
    int failType;
    int offerNumber;
    bool twoButtons;
    float buyY;
    float buyScale;
    const char* videoPicture;
    bool movesPicture;  // the first continue brings moves
    float priceScale;
    int movesLeft = 5;
  };
  // The video needs a first offer, an even draw and a status of 1; if one is lacking the layout
  // has one button. The moves picture needs a first offer and either a loss by moves or a bomb
  // with 0 moves left.
  const Case cases[] = {
      {"odd draw, out of moves", 1, 1, 1, 1, false, 100, 1, "", true, 1.2f, 0},
      {"odd draw, a bomb", 3, 1, 0, 1, false, 100, 1, "", false, 1},
      {"odd draw, a bomb on the last move", 3, 1, 0, 1, false, 100, 1, "", true, 1, 0},
      {"even draw, video, out of moves", 2, 1, 1, 1, true, 130, 0.9f, "Continue_WatchADBtn_0.png", true, 1.2f, 0},
      {"even draw, video, a bomb", 4, 1, 0, 1, true, 130, 1, "Continue_Ads.png", false, 1},
      {"even draw, video, a bomb on the last move", 4, 1, 0, 1, true, 130, 1, "Continue_Ads.png", true, 1, 0},
      {"even draw, no video", 2, 0, 1, 1, false, 100, 1, "", true, 1.2f},
      {"even draw, no video method", 2, -1, 1, 1, false, 100, 1, "", true, 1.2f},
      {"a later offer", 2, 1, 1, 2, false, 100, 1, "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openLevel(5);
    // Set after openLevel and before the offer, which reads the moves left while it is built.
    GlobalData::instance().SetLimitMoves(c.movesLeft);
    // Set in both directions each round, so the round with the missing method does not affect the
    // one after it.
    java().setMissing("GetVideoADStatus", c.videoStatus < 0);
    java().answer("GetVideoADStatus", c.videoStatus);
    java().clearCalls();
    engine::ScriptedRandom* draws = scriptRandom({c.draw});
    RelifeTimeLayer* popup = offer(c.offerNumber, c.failType);
    // A later offer must not draw at all, or it would use up a random number for a choice it does
    // not have.
    EXPECT_EQ(draws->drawn(), c.offerNumber == 1 ? 1u : 0u);
    // Java is asked about the video only when the draw is even, so an odd draw costs no call.
    EXPECT_EQ(java().countOf("GetVideoADStatus"), c.offerNumber == 1 && c.draw % 2 == 0 && c.videoStatus >= 0 ? 1u : 0u);
    EXPECT_EQ(popup->isTwoButtonLayout(), c.twoButtons);
    const engine::Size board = popup->getBoard()->getContentSize();
    ASSERT_NE(popup->getBuyButton(), nullptr);
    // The buy button moves up from 100 to 130 to leave the place at 30 to the video button.
    EXPECT_EQ(popup->getBuyButton()->getPosition(), engine::Vec2(board.width / 2, c.buyY));
    EXPECT_FLOAT_EQ(popup->getBuyButton()->getScale(), c.buyScale);
    EXPECT_EQ(popup->getBuyButton()->getTag(), 1);
    if (c.twoButtons) {
      ASSERT_NE(popup->getVideoButton(), nullptr);
      EXPECT_EQ(popup->getVideoButton()->getShownPictureName(), c.videoPicture);
      EXPECT_EQ(popup->getVideoButton()->getPosition(), engine::Vec2(board.width / 2, 30));
      EXPECT_EQ(popup->getVideoButton()->getTag(), 2);
    }
    EXPECT_EQ(popup->getMovesPicture() != nullptr, c.movesPicture);
    if (popup->getMovesPicture()) {
      EXPECT_EQ(popup->getMovesPicture()->getPosition(), onBoard(popup, 0, -27));
      // No bonus is due with these counters, so the label shows the plain five moves.
      EXPECT_EQ(popup->getGrantLabel()->getString(), "+5");
    }
    EXPECT_FLOAT_EQ(popup->getPricePicture()->getScale(), c.priceScale);
    EXPECT_EQ(popup->getCloseButton()->getPosition(), engine::Vec2(board.width - 25, board.height - 40));
  }
}

TEST_F(ContinueOfferLayoutTest, LosingTheNewestLevelOftenBringsExtraMovesOnTheFirstOffer) {
  struct Case {
    int levelIndex;
    int dynamic;
    int failType;
    int offerNumber;
    int moves;
  };
  // Above a starting counter each step adds 8 moves to the 5, up to 33. At index 120 the start is
  // 9: counter 12 gives 5 + 3 x 8 = 29, and 13 would give 37 but stops at 33. The start is lower
  // below index 50 and higher at 200. A bomb or a later offer stays at 5.
  const Case cases[] = {
      {120, 9, 1, 1, 5},   {120, 10, 1, 1, 13}, {120, 11, 1, 1, 21}, {120, 12, 1, 1, 29},
      {120, 13, 1, 1, 33}, {120, 40, 1, 1, 33}, {0, 8, 1, 1, 13},    {49, 8, 1, 1, 13},
      {50, 8, 1, 1, 5},    {200, 11, 1, 1, 13}, {120, 11, 0, 1, 5},  {120, 11, 1, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << ", counter " << c.dynamic
                                    << (c.failType ? "" : ", a bomb") << ", offer " << c.offerNumber);
    openLevel(5);
    // Both values must be in place before the offer is built, because the moves are worked out
    // there and then.
    GlobalData::instance().setCurrentLevel(c.levelIndex);
    GlobalData::instance().setDynamicDifficult(c.dynamic);
    scriptRandom({1});
    RelifeTimeLayer* popup = offer(c.offerNumber, c.failType);
    // The moves belong to the continue from the start, before their picture has flown.
    EXPECT_EQ(popup->getGrantMoves(), c.moves);
    // Without a moves picture there is no label to follow, as with a bomb while moves are left or
    // with a later offer; those cases end here.
    if (!popup->getGrantLabel()) continue;
    // The label starts at +5 even when more is granted: with 29 moves the rest arrives with the
    // bonus picture.
    EXPECT_EQ(popup->getGrantLabel()->getString(), "+5");
    // The stages of the bonus animation add up to 1.5 seconds; two frames more make sure the last
    // one has finished.
    advance(0.5 + 0.25 + 0.6 + 0.15 + 2 * kFrame);
    EXPECT_EQ(popup->getGrantLabel()->getString(), "+" + std::to_string(c.moves));
    int movesPictures = 0;
    for (engine::Node* child : popup->getBoard()->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
        movesPictures += sprite->getPictureName() == "RelifeVideo/ContinueAni0_didi.png" ? 1 : 0;
    EXPECT_EQ(movesPictures, 1) << "the bonus picture has merged";
    bool arrow = false;
    for (engine::Node* child : popup->getBoard()->getChildren())
      if (auto* armature = dynamic_cast<engine::Armature*>(child)) arrow |= armature->getArmatureName() == "Moves_Arrow";
    // The arrow belongs to the bonus, so a plain +5 must not show it.
    EXPECT_EQ(arrow, c.moves > 5);
  }
}

}  // namespace
}  // namespace popup_testing
