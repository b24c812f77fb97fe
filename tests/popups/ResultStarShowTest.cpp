// The result popup's first seconds: stars, rating text, coins per star, the
// rating prompt, the interstitial, the failure tips and the booster offer.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "meta/RateStarsLayer.h"
#include "popups/CompleteGameLayer.h"
#include "popups/CompleteTimeShow.h"
#include "popups/ToolSpecialOffLayer.h"
#include "engine/media/Label.h"
#include "engine/media/widgets/MenuItem.h"

namespace popup_testing {
namespace {

// Pictures and popups are looked up among direct children only, so something nested in a board or
// a booster picture has to be searched for in that parent.
class ResultStarShowTest : public PopupFixture {
 protected:
  template <class T>
  static T* childOf(const engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
      if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
  }
  // Compares the whole picture name and returns the first match, or null when no child shows the
  // picture.
  static const engine::Sprite* spriteShowing(const engine::Node* parent, const std::string& picture) {
    for (engine::Node* child : parent->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == picture)
        return sprite;
    return nullptr;
  }
};

// The three stars light at 0.5, 0.9 and 1.4 s after the popup is built, so the gaps are not equal.
TEST_F(ResultStarShowTest, ThreeStarsLightOneAfterAnotherWithTheRatingTextAndACoinEach) {
  openLevel(5);
  GlobalData::instance().setTotalCoin(40);
  CompleteGameLayer* result = endLevel(true, 3);
  // The returned times follow the order of the names given. 3.5 s is long enough for the coins to
  // land as well, which the balance checks below rely on.
  const std::vector<double> heard =
      whenHeard(3.5, {"Music/StarShin1.mp3", "Music/StarShin2.mp3", "Music/StarShin3.mp3", "Music/GetCoin.mp3"});
  // A sound can start only on a frame, so the time may be off by a frame; one and a half frames
  // allow for that.
  EXPECT_NEAR(heard[0], 0.5, 1.5 * kFrame);
  EXPECT_NEAR(heard[1], 0.9, 1.5 * kFrame);
  EXPECT_NEAR(heard[2], 1.4, 1.5 * kFrame);
  EXPECT_NEAR(heard[3], 0.5, 1.5 * kFrame);  // the coins take off with the first star
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 43);
  EXPECT_EQ(result->getScorePanel()->getCoinLabel()->getString(), "43");
  for (int star = 1; star <= 3; ++star) {
    // The first star's picture has no number in its name, unlike the other two.
    const char* picture = star == 1 ? "QX_Win_WinStar.png" : star == 2 ? "QX_Win_WinStar2.png" : "QX_Win_WinStar3.png";
    const engine::Sprite* lit = spriteShowing(result, picture);
    ASSERT_NE(lit, nullptr) << picture;
    EXPECT_EQ(lit->getPosition(), CompleteGameLayer::starSlot(star));
    EXPECT_EQ(lit->getOpacity(), 255);
    EXPECT_FLOAT_EQ(lit->getScale(), 1);
  }
  // Bursts and hit animations are passing sprites; one left behind would stay over the lit stars.
  EXPECT_EQ(spriteShowing(result, "starshin.png"), nullptr) << "the bursts go";
  EXPECT_EQ(spriteShowing(result, "Star_Hit_12.png"), nullptr) << "the hit animations go";
  const engine::Sprite* rating = spriteShowing(result, "QX_Win_AwesomeTxt.png");
  ASSERT_NE(rating, nullptr);
  EXPECT_FLOAT_EQ(rating->getScale(), 0.9f);
  const engine::Sprite* character = spriteShowing(result, "Win_Character.png");
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->getPosition(), engine::Vec2(240, 470));
}

TEST_F(ResultStarShowTest, TheRatingTextComesWithTheFirstStar) {
  openLevel(5);
  CompleteGameLayer* result = endLevel(true, 1);
  // Looks one frame before 0.5 s and then one frame after it, so the text can be neither early nor
  // late. One star gives the NotBad text where three give Awesome.
  advance(0.5 - kFrame);
  EXPECT_EQ(spriteShowing(result, "QX_Win_NotBadTxt.png"), nullptr);
  advance(2 * kFrame);
  EXPECT_NE(spriteShowing(result, "QX_Win_NotBadTxt.png"), nullptr);
  EXPECT_NE(spriteShowing(result, "QX_Win_WinStar.png"), nullptr);
}

TEST_F(ResultStarShowTest, CoinsForStarsFromTheFourthLevelOn) {
  struct Case {
    int levelIndex;
    int stars;
    int coins;
  };
  // Index 3 is the fourth level. Three stars at index 2 pay nothing, while at index 3 each star
  // pays one coin.
  for (const Case& c : {Case{2, 3, 0}, Case{3, 3, 3}, Case{3, 1, 1}, Case{8, 2, 2}, Case{8, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << ", " << c.stars << " stars");
    openLevel(c.levelIndex);
    const int before = GlobalData::instance().getTotalCoin();
    CompleteGameLayer* result = endLevel(true, c.stars);
    // The number of coins is settled when the first star is due, so it is read just after 0.5 s
    // and not at the build.
    advance(0.5 + kFrame);
    EXPECT_EQ(result->getCoinsExpected(), c.coins);
    // Gives the coins time to land; the balance counts them only then.
    advance(3);
    EXPECT_EQ(GlobalData::instance().getTotalCoin() - before, c.coins);
    EXPECT_EQ(effectCount("Music/GetCoin.mp3") > 0, c.coins > 0);
    audio().clear();
  }
}

TEST_F(ResultStarShowTest, TheRatingPromptNeedsTheSignInADueRatingAndTwoStars) {
  struct Case {
    const char* what;
    int loginStatus;  // -1: the method is missing
    int levelIndex;   // a rating is due at 6, 12, ...
    int stars;
    bool prompt;
  };
  const Case cases[] = {
      {"due, signed in, 2 stars", 1, 6, 2, true},   {"due, signed in, 3 stars", 1, 6, 3, true},
      {"due, signed in, 1 star", 1, 6, 1, false},  {"not due", 1, 7, 3, false},
      {"not signed in", 0, 6, 3, false},           {"no sign-in method", -1, 6, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A negative status stands for a platform without the method, which must act like a player who
    // is not signed in.
    java().setMissing("GoogleLoginStatus", c.loginStatus < 0);
    java().answer("GoogleLoginStatus", c.loginStatus);
    openLevel(c.levelIndex);
    CompleteGameLayer* result = endLevel(true, c.stars);
    // The prompt is due 1.2 s after the first star, at 1.7 s. This stops two frames before that
    // and the next step ends one frame after it.
    advance(0.5 + 1.2 - 2 * kFrame);
    EXPECT_EQ(childOf<RateStarsLayer>(result), nullptr);
    advance(3 * kFrame);
    RateStarsLayer* rating = childOf<RateStarsLayer>(result);
    EXPECT_EQ(rating != nullptr, c.prompt);
    if (rating) {
      EXPECT_EQ(rating->getLocalZOrder(), 3);
    }
  }
}

// The level index must be odd and at least 10 and advertisements must be on; a win or a loss makes
// no difference. So 9 is too early, 10 and 12 are even, and 11 and 13 qualify.
TEST_F(ResultStarShowTest, TheInterstitialComesOnOddLevelsFromTheTenthWhileAdvertisementsAreOn) {
  struct Case {
    int levelIndex;
    bool adsOn;
    bool won;
    bool interstitial;
  };
  const Case cases[] = {{9, true, true, false},   {10, true, true, false}, {11, true, true, true},
                        {11, true, false, true},  {12, true, false, false}, {13, true, false, true},
                        {13, false, true, false}, {11, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << (c.adsOn ? ", ads on" : ", ads off")
                                    << (c.won ? ", won" : ", lost"));
    GlobalData::instance().setAdShow(c.adsOn ? 1 : -1);
    // Starting from 0 shows whether the record was touched: it has to stay 0 when no interstitial
    // comes.
    GlobalData::instance().setSplashTimeRecord(0);
    openLevel(c.levelIndex);
    java().clearCalls();
    endLevel(c.won, c.won ? 1 : 0);
    // The call is due at 0.3 s, when the slide-in ends; it is looked for two frames before and one
    // frame after.
    advance(0.3 - 2 * kFrame);
    EXPECT_EQ(java().countOf("GoogleShowInterstitial2"), 0u) << "not before the star show";
    advance(3 * kFrame);
    const auto shown = java().callsTo("GoogleShowInterstitial2");
    ASSERT_EQ(shown.size(), c.interstitial ? 1u : 0u);
    if (c.interstitial) {
      EXPECT_EQ(shown[0].arguments, (std::vector<int>{1, 2, 0}));
      // Showing the interstitial moves the record 15 ahead of the clock.
      EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), wallClock() + 15);
    } else {
      EXPECT_EQ(GlobalData::instance().getSplashTimeRecord(), 0u);
    }
  }
}

TEST_F(ResultStarShowTest, ALevelWithoutAStarShowsAFailureTipDrawnFromItsRange) {
  struct Case {
    const char* what;
    bool won;
    int levelIndex;
    std::vector<int> draws;
    int tip;
  };
  // A draw is taken modulo its range and the tip is that plus one: 13 of eight leaves 5, tip 6.
  // From index 20 a draw of three comes first: 3 leaves 0 and picks the range of four, where 7
  // leaves 3, tip 4; 4 leaves 1 and picks the range of eight, where 7 gives tip 8.
  const Case cases[] = {
      {"a loss below the twentieth level: one of eight", false, 19, {13, 1}, 6},
      {"a win with no star: one of eight as well", true, 5, {7, 1}, 8},
      {"from the twentieth level, one time in three, one of four", false, 20, {3, 7, 1}, 4},
      {"from the twentieth level, two times in three, one of eight", false, 20, {4, 7, 1}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openLevel(c.levelIndex);
    CompleteGameLayer* result = endLevel(c.won, 0);
    // Scripted after the build and before time passes, so the first value goes to the failure show
    // and not to a draw made earlier.
    scriptRandom(c.draws);
    // The tip is drawn at 0.4 s and its board needs 0.3 s more to reach full size.
    advance(0.4 + 0.3 + kFrame);
    EXPECT_EQ(result->getFailTip(), c.tip);
    const engine::Sprite* board = spriteShowing(result, "Fail_Tips_Board.png");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPosition(), engine::Vec2(240, 650));
    EXPECT_FLOAT_EQ(board->getScale(), 1);
    EXPECT_NE(spriteShowing(board, "Fail_Tips_" + std::to_string(c.tip) + ".png"), nullptr);
    const engine::Sprite* character = spriteShowing(result, "Fail_Character.png");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getPosition(), engine::Vec2(240, 520));
    EXPECT_EQ(spriteShowing(result, "Win_Character.png"), nullptr);
    EXPECT_EQ(result->getCoinsExpected(), 0);
    EXPECT_EQ(effectCount("Music/StarShin1.mp3"), 0);
    audio().clear();
  }
}

TEST_F(ResultStarShowTest, ABoosterTipSometimesLeadsToTheBoosterOfferFromItsLevelOn) {
  struct Case {
    int levelIndex;
    std::vector<int> draws;  // (range draw from 20 on,) tip draw, offer draw
    bool offer;
  };
  // Tip 1 can lead to an offer from index 13, tip 2 from 20 and tip 3 from 29. The last draw
  // decides: 0 makes the offer and 1 does not. At index 20 the draws 1, 1, 0 mean the range of
  // eight, tip 2, offer. Tip 4 leads to none even with a 0.
  const Case cases[] = {
      {12, {0, 0}, false},     {13, {0, 0}, true},     {13, {0, 1}, false},  // tip 1
      {19, {1, 0}, false},     {20, {1, 1, 0}, true},  // tip 2
      {28, {1, 2, 0}, false},  {29, {1, 2, 0}, true},  // tip 3
      {40, {1, 3, 0}, false},  // tip 4 is no booster's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << ", draws " << c.draws.back());
    openLevel(c.levelIndex);
    CompleteGameLayer* result = endLevel(false, 0);
    scriptRandom(c.draws);
    // Cleared in each round, since the tip noted by an earlier offer would otherwise still be
    // there.
    GlobalData::instance().setThelevelTip(0);
    advance(0.4 + kFrame);
    // The buttons are locked as soon as the offer is drawn, about 0.7 s before it appears, so the
    // player cannot leave in between.
    EXPECT_EQ(result->getButtonGroup()->isEnabled(), !c.offer);
    EXPECT_EQ(GlobalData::instance().getThelevelTip(), c.offer ? result->getFailTip() : 0);
    // The offer is due 0.7 s after the draw, at 1.1 s; the checks lie one frame before and one
    // after.
    advance(0.7 - 2 * kFrame);
    EXPECT_EQ(childOf<ToolSpecialOffLayer>(result), nullptr);
    advance(2 * kFrame);
    ToolSpecialOffLayer* offer = childOf<ToolSpecialOffLayer>(result);
    ASSERT_EQ(offer != nullptr, c.offer);
    if (!offer) continue;
    EXPECT_EQ(offer->getLocalZOrder(), 4);
    // The offer closes unbought: the buttons work again.
    advance(0.4);
    tapOn(offer->getCloseButton());
    advance(0.3 + kFrame);
    EXPECT_EQ(childOf<ToolSpecialOffLayer>(result), nullptr);
    EXPECT_TRUE(result->getButtonGroup()->isEnabled());
  }
}

TEST_F(ResultStarShowTest, ABoughtOfferAddsThreeBoostersAndShowsThem) {
  openLevel(30);
  GlobalData::instance().setToolNum(3, 2);
  CompleteGameLayer* result = endLevel(false, 0);
  // The range of eight, tip 3, and an offer, which index 30 allows.
  scriptRandom({1, 2, 0});
  advance(1.2);
  ASSERT_NE(childOf<ToolSpecialOffLayer>(result), nullptr);
  ASSERT_FALSE(result->getButtonGroup()->isEnabled());
  audio().clear();
  // Stands in for the end of a purchase: the handler is called directly, with no payment made.
  result->BuyOverContinuePlayGame();
  EXPECT_TRUE(result->getButtonGroup()->isEnabled());
  // The 2 set above plus the 3 bought. Booster 3 goes with tip 3, the tip that led to the offer.
  EXPECT_EQ(GlobalData::instance().getToolNum(3), 5);
  EXPECT_EQ(stored("TOOLNUM_3"), 5);
  EXPECT_EQ(effectCount("Music/GetReward.mp3"), 1);
  const engine::Sprite* picture = spriteShowing(result, "Booster_GetReorder.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPosition(), engine::Vec2(240, 450));
  EXPECT_EQ(picture->getLocalZOrder(), 4);
  EXPECT_NE(spriteShowing(picture, "Light.png"), nullptr);
  // The picture removes itself after 2.5 s, so nothing stays over the buttons.
  advance(2.5 + kFrame);
  EXPECT_EQ(spriteShowing(result, "Booster_GetReorder.png"), nullptr);
}

}  // namespace
}  // namespace popup_testing
