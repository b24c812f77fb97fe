/*
 * Drives the end-of-level check by setting a running level's state by hand and calling
 * CheckTargetOver(0), then reads the decision from the end flags, the armed timers, the popups and
 * the sounds. Each test first starts a level through play(), because the checks act on the
 * fixture's layer. A win is forced by zeroing the remaining targets or raising the score, a loss
 * by decideLoss or by running out of moves. A win sets both levelOver and endHandled, while a loss
 * sets endHandled alone.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelEnd.h"
#include "popups/CompleteGameLayer.h"
#include "popups/PausePlayLayer.h"
#include "popups/RelifeTimeLayer.h"

namespace play_testing {
namespace {

const std::vector<std::string> kRows = {"1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"};

class EndCheckTest : public PlayFixture {
 protected:
  void meetTargets() { layer->targets.targetLeft.fill(0); }
  // A null result means that no continue offer is open. The pause test below puts its own popup
  // under the same tag.
  RelifeTimeLayer* offer() const { return layer->getChildByTag<RelifeTimeLayer>(102); }
  // Counts the scene's direct children instead of looking for one, so a result opened twice shows
  // up as 2.
  int resultPopups() {
    int count = 0;
    for (const engine::Node* child : director().getRunningScene()->getChildren())
      count += dynamic_cast<const CompleteGameLayer*>(child) ? 1 : 0;
    return count;
  }
  // A key sets off along the curve to its target (a flight that holds a pending loss back).
  void keyOnItsWay() {
    engine::Sprite* key = engine::Sprite::create("Game_Key_Gold.png");
    layer->addChild(key, 1);
    layer->TheCutFlyToTarget(key, 1, 0);
  }
};

TEST_F(EndCheckTest, AWinFoundWhileALossIsOnItsWayCallsTheLossOffAndWins) {
  struct Case {
    const char* what;
    const char* targets;
    LossCause cause;
    bool held;  // pieces set off in the wait
  };
  const Case cases[] = {
      {"a bomb", "1,5", LossCause::Bomb, false},
      {"out of moves", "1,5", LossCause::OutOfMoves, false},
      {"a loss held for a piece on its way", "1,5", LossCause::Bomb, true},
      {"a score goal reached after the loss", "500", LossCause::OutOfMoves, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(kRows), c.targets, 3)));
    audio().clear();
    level_end::decideLoss(*layer, c.cause, 2);
    if (c.held) keyOnItsWay();
    // A score level is won by its total, so the goal of 500 is met exactly; the other cases have
    // target counts to zero.
    if (layer->record.levelData.scoreMode == 1)
      layer->cut.totalScore = 500;
    else
      meetTargets();
    layer->CheckTargetOver(0);
    EXPECT_EQ(layer->end.levelOver, 1);
    EXPECT_EQ(layer->end.endHandled, 1);
    EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
    EXPECT_FALSE(layer->end.lossOnHold);
    EXPECT_EQ(GlobalData::instance().GetChance(), PlayChance::Won);
    EXPECT_EQ(effectCount("Music/TargetComplete.mp3"), 1);
    // Flags alone could miss a loss that acts later, so time moves on before the offer is looked
    // for.
    advance(3);
    EXPECT_EQ(offer(), nullptr);
  }
}

TEST_F(EndCheckTest, ALossHeldForPiecesOnTheirWayStandsWithItsOwnKindWhenTheyMeetNoTarget) {
  // Neither cause has to do with moves, which is why reconsiderPendingLoss must leave both losses
  // standing.
  for (const LossCause cause : {LossCause::Bomb, LossCause::OnBoard}) {
    SCOPED_TRACE(static_cast<int>(cause));
    ASSERT_TRUE(play(level(board(kRows), "15,3", 3)));
    level_end::decideLoss(*layer, cause, 2);
    keyOnItsWay();
    EXPECT_TRUE(layer->end.lossOnHold);
    EXPECT_EQ(layer->end.endHandled, 1);
    // Moves arriving do not take a loss back that moves did not cause.
    layer->reconsiderPendingLoss(2);
    EXPECT_EQ(layer->end.endHandled, 1);
    ASSERT_TRUE(advanceUntil(5, [this] { return offer() != nullptr; }));
    // The key counts for the target, 3 down to 2, but that is not enough to win, so the held loss
    // goes ahead.
    EXPECT_EQ(layer->targets.targetLeft[0], 2);
    EXPECT_EQ(offer()->getFailType(), level_end::failTypeOf(cause));
    EXPECT_EQ(layer->end.continueCount, 1);
  }
}

TEST_F(EndCheckTest, TheEndCheckDecides) {
  struct Case {
    const char* what;
    const char* targets;
    int moves;
    int score;
    bool recheck;  // the 1.2 s re-check is armed
    bool lost;
  };
  // A target level without moves arms the re-check instead of losing, while a score level at 400
  // of 500 loses in the same call.
  const Case cases[] = {
      {"target level, moves left", "1,5", 3, 0, false, false},
      {"target level, out of moves: a second look first", "1,5", 0, 0, true, false},
      {"score level below its goal, out of moves: lost at once", "500", 0, 400, false, true},
      {"score level below its goal, moves left", "500", 2, 400, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(kRows), c.targets, 5)));
    layer->level.movesLeft = c.moves;
    layer->cut.totalScore = c.score;
    layer->CheckTargetOver(0);
    EXPECT_EQ(layer->end.levelOver, 0);
    EXPECT_EQ(layer->isScheduled("CheckTargetOverModified"), c.recheck);
    EXPECT_EQ(layer->end.endHandled, c.lost ? 1 : 0);
    EXPECT_EQ(layer->isScheduled("MovesZeroToOver"), c.lost);
    if (c.recheck) {
      advance(1.25);
      EXPECT_EQ(layer->end.endHandled, 1);
      // The re-check fires at 1.2 s and arms a one-second timer; at 1.25 s about 0.95 s of it is
      // left, inside the 0.06 tolerance.
      EXPECT_NEAR(dueIn("MovesZeroToOver"), 1, 0.06);
      EXPECT_EQ(GlobalData::instance().GetFailType(), FailType::OutOfMoves);
    }
  }
}

TEST_F(EndCheckTest, TheFiveMovesBannerFromLevelSixUntilTheFirstContinueOffer) {
  struct Case {
    int levelIndex;
    bool offered;  // a continue offer has opened before
    bool shown;
  };
  for (const Case& c : {Case{4, false, false}, Case{5, false, true}, Case{5, true, false}}) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << (c.offered ? ", after an offer" : ""));
    ASSERT_TRUE(play(level(board(kRows), "1,20", 5), c.levelIndex + 1, c.levelIndex));
    // A cleared continueFlag stands for an offer already opened, which holds the banner back even
    // at level index 5.
    layer->end.continueFlag = !c.offered;
    java().clearCalls();
    audio().clear();
    layer->CheckTargetOver(0);
    EXPECT_EQ(layer->getChildByTag(BoardTag::MovesWarning) != nullptr, c.shown);
    EXPECT_EQ(effectCount("Music/MoveLeft.mp3"), c.shown ? 1 : 0);
    EXPECT_EQ(java().countOf("GoogleLoadAds"), c.shown ? 1u : 0u);
  }
}

TEST_F(EndCheckTest, AWonLevelTakesNoMoreChainsAndShowsItsResultOnce) {
  ASSERT_TRUE(play(level(board(kRows), "1,5", 6)));
  PausePlayLayer* pause = PausePlayLayer::create();
  layer->addChild(pause, 5, 102);
  layer->end.continueCount = 3;
  meetTargets();
  layer->CheckTargetOver(0);
  // The pause goes without giving play back.
  EXPECT_EQ(layer->end.continueCount, 0);
  EXPECT_EQ(GlobalData::instance().GetFailType(), 0);
  advance(0.3);
  EXPECT_EQ(layer->getChildByTag(102), nullptr);
  EXPECT_FALSE(layer->isTouchEnabled());
  dragCells({0, 7, 14});
  EXPECT_EQ(layer->level.movesLeft, 6);

  // A second win result and a late loss result are both asked for; neither may add a popup or
  // overwrite the recorded win.
  for (int k = 0; k < 2; ++k) layer->LevelShowOver(0);
  layer->LevelFailShow(0);
  advance(0.5);
  EXPECT_EQ(resultPopups(), 1);
  EXPECT_EQ(GlobalData::instance().GetChance(), PlayChance::Won);
}

// The winning move's turn end stops before its praise, which aims the star bar.
TEST_F(EndCheckTest, TheWinningMovesPointsReachTheStarBar) {
  ASSERT_TRUE(play(level(board(kRows), "1,5", 6)));
  layer->cut.totalScore = 200;
  meetTargets();
  layer->CheckTargetOver(0);
  // Half of 200 is 100, and 100 x 100 / 243 is about 41.15, of which the bar keeps 41.
  EXPECT_EQ(layer->scoreBar.starBarTarget, 41);  // 150 / 300 x 200 x 100 / 243
}

}  // namespace
}  // namespace play_testing
