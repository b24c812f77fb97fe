/*
 * Plays through a board of nine balloons in which a watched video earns the right to pop one.
 * Simulated taps, scripted video answers, scripted random numbers and simulated time drive the
 * layer, and the tests read the result from the overlays, the global data and the opener's
 * recorded calls. The usual round is offer overlay, video, pending choice, popped balloon, prize
 * overlay, OK and then the next offer. The fixture's helpers cover one stretch of that round each
 * and depend on being called in this order. Several tests leave the round on purpose, to check
 * when closing, tapping or watching is refused.
 */
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Button.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "meta/SweetCinemaLayer.h"

namespace meta_testing {
namespace {

using Cinema = SweetCinemaLayer;

// The first child of `node` that is a button group's item, looked for below it.
engine::MenuItemImage* firstItem(const engine::Node* node) {
  // The search is depth first: a child is tested before its own subtree, and that subtree before
  // the next sibling. The start node itself is not tested.
  for (engine::Node* child : node->getChildren()) {
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(child)) return item;
    if (engine::MenuItemImage* deeper = firstItem(child)) return deeper;
  }
  return nullptr;
}

// Matches the picture an item shows at the moment of the call and returns null when no item shows
// it, which tests also use to prove that a button is absent.
engine::MenuItemImage* itemShowing(const engine::Node* node, const std::string& picture) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(child); item && item->getShownPictureName() == picture)
      return item;
    if (engine::MenuItemImage* deeper = itemShowing(child, picture)) return deeper;
  }
  return nullptr;
}

bool showsPicture(const engine::Node* node, const std::string& picture) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getPictureName() == picture) return true;
    if (showsPicture(child, picture)) return true;
  }
  return false;
}

class SweetCinemaLayerTest : public MetaFixture {
 protected:
  // A video is ready by default. Tests that need none override this answer before they open the
  // board.
  void SetUp() override {
    MetaFixture::SetUp();
    java().answer("GetVideoADStatus", 1);
  }
  // Opens the board with this many videos allowed (2 to 4).
  Cinema* openBoard(int allowance = 4) {
    // The script must be in place before the layer opens, because the allowance is drawn then. The
    // first number is an offset from 2, so an allowance of 4 is scripted as 2.
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{allowance - 2, 2}));
    opener = addOpener();
    board = openOn<Cinema>(opener, WindowType::LevelMapHud);
    return board.get();
  }
  // The board's children carry their cell index, 0 to 8, as tag.
  engine::Node* cell(int j) { return board->getBoard()->getChildByTag(j); }
  void tapCell(int j) { tapNode(cell(j)); }
  // The offer overlay is up: watch, and the video is watched.
  void watchVideo() {
    // A failed ASSERT leaves only this helper, not the test that called it, so later steps of that
    // test still run and may fail as a consequence.
    ASSERT_NE(board->getOverlay(), nullptr);
    engine::MenuItemImage* watch = itemShowing(board->getOverlay(), "Cinema/SweetCinema_Watch_Btn0.png");
    ASSERT_NE(watch, nullptr);
    // A poll answer of 1 means that the video earned its reward, which makes the layer wait for a
    // balloon to be chosen.
    java().answerSequence("GetVideoADPlayStatus", {1});
    tapNode(watch);
    advance(1.4);  // the 0.9 s wait, then a poll answer
    ASSERT_TRUE(board->isChoicePending());
  }
  // A balloon popped after a video: its prize overlay is up.
  void popAfterVideo(int j) {
    watchVideo();
    advance(0.4);  // the offer overlay has gone
    tapCell(j);
    // Long enough for the balloon to pop, the prize to be paid and its overlay to appear.
    advance(1.1);
  }
  void okPrize() {
    ASSERT_NE(board->getOverlay(), nullptr);
    // The OK button is the first item found in a prize overlay. The wait afterwards lets the
    // overlay go.
    tapNode(firstItem(board->getOverlay()));
    advance(0.4);
  }
  // The fallback of -99 keeps a key that was never stored apart from a stored 0.
  int stored(const std::string& key) { return store().getInteger(key, -99); }

  OpenerProbe* opener = nullptr;
  // Holds a reference of its own, so a test can still ask about the layer after it has closed and
  // left the screen.
  engine::RefPtr<Cinema> board;
};

TEST_F(SweetCinemaLayerTest, TheBoardShowsTheStoredCellsBalloonsOrFoundPrizes) {
  // The arguments are cell, field and value. Field 0 holds the prize and field 1 whether the
  // balloon has been popped.
  GlobalData::instance().setCinemaData(4, 1, 1);  // 16 coins found
  GlobalData::instance().setCinemaData(1, 1, 1);  // an empty cell found
  openBoard();
  EXPECT_EQ(board->getBoard()->getTag(), Cinema::BoardTag);
  EXPECT_EQ(board->getBoard()->getPosition(), engine::Vec2(240, 450));
  for (int j = 0; j < Cinema::Cells; ++j) {
    SCOPED_TRACE(j);
    auto* button = dynamic_cast<engine::Button*>(cell(j));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), Cinema::CellPosition(j));
    const bool found = j == 4 || j == 1;
    // Cell 4 holds prize 1 and shows reward picture 1, scaled down to 0.6. Cell 1 is empty and
    // shows picture 0 at full size.
    EXPECT_EQ(button->getShownPictureName(), found ? "Cinema/SweetCinema_Reward" + std::to_string(j == 4 ? 1 : 0) + ".png"
                                                   : "Cinema/SweetCinema_Ballon.png");
    EXPECT_FLOAT_EQ(button->getScale(), j == 4 ? 0.6f : 1);
    EXPECT_EQ(button->getChildrenCount(), found ? 0u : 1u);  // the question mark
  }
  EXPECT_EQ(Cinema::CellPosition(0), engine::Vec2(115, 460));
  EXPECT_EQ(Cinema::CellPosition(8), engine::Vec2(365, 210));
  EXPECT_EQ(board->getVideoAllowance(), 4);
}

TEST_F(SweetCinemaLayerTest, OpeningOffersAVideoOnlyWhenOneIsReadyAndThirtySecondsHavePassedSinceTheAllowanceRanOut) {
  struct Row {
    int ready;
    int ranOutAgo;  // seconds; -1: never
    bool offer;
  };
  // The last two rows sit on either side of the limit: 29 s after the allowance ran out there is
  // still no offer, at exactly 30 s there is one.
  for (Row row : {Row{1, -1, true}, Row{0, -1, false}, Row{1, 29, false}, Row{1, 30, true}}) {
    SCOPED_TRACE(row.ready * 100 + row.ranOutAgo);
    java().answer("GetVideoADStatus", row.ready);
    // A stored time of 0 stands for an allowance that has never run out.
    GlobalData::instance().setCinemaOverTime(
        row.ranOutAgo < 0 ? 0 : static_cast<std::uint32_t>(kStartUnixTime - row.ranOutAgo));
    openBoard();
    advance(0.25);
    // The overlay is not there yet after 0.25 s but must be up by 0.35 s, which brackets its
    // delay.
    EXPECT_EQ(board->getOverlay(), nullptr);
    advance(0.1);
    ASSERT_NE(board->getOverlay(), nullptr);
    EXPECT_NE(board->getChildByTag(Cinema::OverlayDimTag), nullptr);
    EXPECT_EQ(itemShowing(board->getOverlay(), "Cinema/SweetCinema_Watch_Btn0.png") != nullptr, row.offer);
    EXPECT_EQ(showsPicture(board->getOverlay(), "Cinema/SweetCinema_Tip_No_ads_1.png"), !row.offer);
    // The tip depends on video readiness alone. In the row with 29 s the no-video overlay appears
    // without it, because a video is ready and only the wait is unfinished.
    EXPECT_EQ(board->getNoAdsTip() != nullptr, row.ready == 0);
    if (!row.offer) {
      // The OK of the no-video overlay closes the whole board.
      advance(0.3);
      engine::MenuItemImage* ok = firstItem(board->getOverlay());
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->getTag(), Cinema::NoVideoOkTag);
      tapNode(ok);
      advance(0.4);
      EXPECT_FALSE(onScreen(board.get()));
    }
    opener->removeFromParent();
  }
}

TEST_F(SweetCinemaLayerTest, EachOfTheFiveFindsOfAFreshBoardIsShownAndCreditedAtOnce) {
  struct Row {
    int cell;
    int coins;
    int booster;  // BoosterType credited, 0 none
    const char* tip;
  };
  // Five rows are the prizes of a fresh board; the sixth is an empty cell, which must credit
  // nothing and show another tip.
  const Row rows[] = {{4, 16, 0, "Cinema/SweetCinema_Tip_GetReward.png"},
                      {0, 6, 0, "Cinema/SweetCinema_Tip_GetReward.png"},
                      {2, 0, BoosterType::RainbowBomb, "Cinema/SweetCinema_Tip_GetReward.png"},
                      {7, 0, BoosterType::Lollipop, "Cinema/SweetCinema_Tip_GetReward.png"},
                      {8, 0, BoosterType::Reorder, "Cinema/SweetCinema_Tip_GetReward.png"},
                      {1, 0, 0, "Cinema/SweetCinema_Tip_Empty.png"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cell);
    // Each row gets a new device with 100 coins, so earlier finds neither change the balance nor
    // leave cells popped. Cell 4 then ends at 116.
    startDevice(5, 100);
    openBoard();
    advance(0.4);
    popAfterVideo(row.cell);
    EXPECT_TRUE(showsPicture(board->getOverlay(), row.tip));
    EXPECT_EQ(GlobalData::instance().getTotalCoin(), 100 + row.coins);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(GlobalData::instance().getToolNum(k), k == row.booster ? 1 : 0) << k;
    EXPECT_EQ(GlobalData::instance().getCinemaData(row.cell, 1), 1);
    EXPECT_EQ(board->getVideosThisVisit(), 1);
    // The sum only tells a prize from an empty cell. A prize refreshes the opener once, whether it
    // is coins or a booster, and an empty cell does not refresh it.
    EXPECT_EQ(opener->count("SetCoinNewNum"), row.coins + row.booster > 0 ? 1 : 0);
    opener->removeFromParent();
    // The credit's own flush takes the popped mark along: a prize cell stays found after the app is killed.
    restartProcess();
    if (row.coins + row.booster > 0) {
      EXPECT_EQ(GlobalData::instance().getCinemaData(row.cell, 1), 1);
    }
  }
}

TEST_F(SweetCinemaLayerTest, CloseIsRefusedFromTheWatchedVideoUntilItsPrizeIsPaid) {
  openBoard();
  advance(0.4);
  watchVideo();
  advance(0.4);
  // The same button is tapped at three stages: with a choice pending, with a balloon popping, and
  // after the prize is paid. Only the last tap may close the board.
  engine::MenuItemImage* close = itemShowing(board->getBoard(), "QX_CloseBtn_1.png");
  tapNode(close);
  advance(0.4);
  EXPECT_TRUE(onScreen(board.get()));
  tapCell(4);
  EXPECT_TRUE(board->isPrizeOnItsWay());
  advance(0.5);
  tapNode(close);  // the balloon is popping: the prize is not paid yet
  advance(0.5);
  ASSERT_TRUE(onScreen(board.get()));
  // The prize of cell 4 was paid in full even though close was tapped while its balloon was
  // popping.
  EXPECT_EQ(GlobalData::instance().getTotalCoin(), 16);
  okPrize();
  advance(0.5);  // the next offer after 0.45 s
  ASSERT_NE(board->getOverlay(), nullptr);
  tapNode(firstItem(board->getOverlay()));  // the offer's close
  advance(0.4);
  tapNode(close);
  advance(0.4);
  EXPECT_FALSE(onScreen(board.get()));
}

TEST_F(SweetCinemaLayerTest, AfterAVideoOnlyAnUnpoppedBalloonPops) {
  GlobalData::instance().setCinemaData(3, 1, 1);
  openBoard();
  advance(0.4);
  watchVideo();
  advance(0.4);
  tapCell(3);  // popped before
  advance(1.2);
  // Tapping a popped cell must not use up the choice earned by the video; the next unpopped
  // balloon still takes it.
  EXPECT_TRUE(board->isChoicePending());
  EXPECT_EQ(board->getOverlay(), nullptr);
  tapCell(5);
  advance(1.2);
  EXPECT_FALSE(board->isChoicePending());
  EXPECT_TRUE(showsPicture(board->getOverlay(), "Cinema/SweetCinema_Tip_Empty.png"));
}

TEST_F(SweetCinemaLayerTest, AVideoEndedWithoutRewardGrantsNothingAndTheWatchButtonRestsForTheVisit) {
  openBoard();
  advance(0.4);
  engine::MenuItemImage* watch = itemShowing(board->getOverlay(), "Cinema/SweetCinema_Watch_Btn0.png");
  // The first poll answer, 0, keeps the polling going; the second, 2, ends it without a reward.
  java().answerSequence("GetVideoADPlayStatus", {0, 2});
  tapNode(watch);
  advance(2);
  EXPECT_FALSE(board->isScheduled("CheckTheRewardNum"));
  EXPECT_FALSE(board->isChoicePending());
  EXPECT_NE(board->getChildByTag(Cinema::WaitingTag), nullptr);
  EXPECT_NE(board->getOverlay(), nullptr);
  // Forgets the first playback, so the count below covers only the second tap.
  java().clearCalls();
  tapNode(watch);
  advance(1.5);
  EXPECT_EQ(java().countOf("PlayVideoAD"), 0u);
}

TEST_F(SweetCinemaLayerTest, AUsedUpAllowanceShowsTheTipStartsTheWaitAndThenOnlyTheNoVideoNote) {
  openBoard(2);
  advance(0.4);
  popAfterVideo(1);
  okPrize();
  advance(0.5);
  popAfterVideo(3);
  // The second video has used up the allowance of 2, but the tip waits until the prize overlay has
  // been confirmed.
  EXPECT_EQ(board->getNoAdsTip(), nullptr);
  okPrize();
  EXPECT_NE(board->getNoAdsTip(), nullptr);
  // Advancing the animations does not move the wall clock, so the stored time is still the start
  // time although several seconds were played.
  EXPECT_EQ(GlobalData::instance().getCinemaOverTime(), static_cast<std::uint32_t>(kStartUnixTime));
  advance(1);
  EXPECT_EQ(board->getOverlay(), nullptr);  // no further offer
  tapCell(0);
  advance(0.5);
  EXPECT_EQ(board->getOverlay(), nullptr);
  // With no choice pending the tap leaves the balloon unpopped.
  EXPECT_EQ(GlobalData::instance().getCinemaData(0, 1), 0);
  opener->removeFromParent();

  // Moves the wall clock to 29 s after the allowance ran out, one second short of a new offer.
  clock().advance(29);
  openBoard();
  advance(0.35);
  EXPECT_TRUE(showsPicture(board->getOverlay(), "Cinema/SweetCinema_Tip_No_ads_1.png"));
}

TEST_F(SweetCinemaLayerTest, TheLastPrizeFoundOffersANewBoardWhoseRefreshDealsFivePrizesIntoNewCells) {
  // Four prizes found already; the reorder in cell 8 is the last.
  for (int j : {0, 2, 4, 7}) GlobalData::instance().setCinemaData(j, 1, 1);
  openBoard();
  advance(0.4);
  popAfterVideo(8);
  okPrize();
  advance(0.1);
  ASSERT_NE(board->getOverlay(), nullptr);
  engine::MenuItemImage* refresh = itemShowing(board->getOverlay(), "Cinema/SweetCinema_Refresh_Btn0.png");
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->getTag(), Cinema::RefreshTag);

  // Cells drawn for prizes 1..5: 3, 3 again (taken), 6, 0, 8, 1.
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{3, 3, 6, 0, 8, 1, 2}));
  tapNode(refresh);
  advance(0.4);
  // Indexed by cell. Prize 1 goes to cell 3; prize 2 draws 3 as well, finds it taken and goes to
  // 6; prizes 3, 4 and 5 go to 0, 8 and 1. The other four cells stay empty.
  const int prizes[Cinema::Cells] = {3, 5, 0, 1, 0, 0, 2, 0, 4};
  for (int j = 0; j < Cinema::Cells; ++j) {
    EXPECT_EQ(GlobalData::instance().getCinemaData(j, 0), prizes[j]) << j;
    EXPECT_EQ(GlobalData::instance().getCinemaData(j, 1), 0) << j;
    EXPECT_EQ(dynamic_cast<engine::Button*>(cell(j))->getShownPictureName(), "Cinema/SweetCinema_Ballon.png") << j;
  }
  // The key is built from cell and field, so the new deal has reached storage and not just memory.
  EXPECT_EQ(stored("Cinema_6_0"), 2);
  EXPECT_EQ(board->getVideosThisVisit(), 0);
}

TEST_F(SweetCinemaLayerTest, TheRulesShowUntilTheNextTouchWhichGoesNoFurther) {
  openBoard();
  advance(0.4);
  // The offer overlay has to go first, otherwise the overlay checks below would find it instead of
  // one opened by the balloon.
  tapNode(firstItem(board->getOverlay()));  // close the offer
  advance(0.4);
  tapNode(itemShowing(board->getBoard(), "Safe/RuleDisplay_Btn_0.png"));
  ASSERT_NE(board->getRulesPicture(), nullptr);
  EXPECT_EQ(board->getRulesPicture()->getAnchorPoint(), engine::Vec2(0.1f, 1));
  tapCell(4);
  EXPECT_EQ(board->getRulesPicture(), nullptr);
  advance(0.1);
  EXPECT_EQ(board->getOverlay(), nullptr);  // the balloon did not hear the touch
  // The same tap works once the rules are gone, which shows that the rules took the first one and
  // that the balloon itself was responsive.
  tapCell(4);
  EXPECT_NE(board->getOverlay(), nullptr);
}

}  // namespace
}  // namespace meta_testing
