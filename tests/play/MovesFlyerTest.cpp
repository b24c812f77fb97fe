#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelEnd.h"

namespace play_testing {
namespace {

class MovesFlyerTest : public PlayFixture {
 protected:
  // Play as the end of a move leaves it: the finger off and its tick stopped.
  void holdPlay() {
    layer->setTouchEnabled(false);
    layer->unschedule("Check_Fruit_Cut");
  }
  engine::Node* flyer(int moves) {
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 300);
    layer->addChild(node, 4, BoardTag::MovesFlyer + moves);
    return node;
  }
  bool playGivenBack() const { return layer->isTouchEnabled() && layer->isScheduled("Check_Fruit_Cut"); }
};

TEST_F(MovesFlyerTest, AnArrivingFlyerAddsItsMovesAndGivesPlayBack) {
  ASSERT_TRUE(play(level(board({"1 1 1 2"}), "1,10", 5)));
  holdPlay();
  engine::RefPtr<engine::Node> node(flyer(3));  // read after it has gone
  layer->CanFlyToMove(node.get(), 0, {380, 755});
  advance(1.7);
  EXPECT_EQ(layer->level.movesLeft, 5);
  advance(0.2);
  EXPECT_EQ(layer->level.movesLeft, 8);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_TRUE(playGivenBack());
}

TEST_F(MovesFlyerTest, PlayWaitsForTheFlyersStillOnTheirWayAndNeverReturnsAfterAWin) {
  ASSERT_TRUE(play(level(board({"1 1 1 2"}), "1,10", 5)));
  holdPlay();
  engine::Node* other = flyer(1);
  layer->MoveUpdate(flyer(2));
  EXPECT_EQ(layer->level.movesLeft, 7);
  EXPECT_FALSE(playGivenBack());
  layer->MoveUpdate(other);
  EXPECT_TRUE(playGivenBack());

  holdPlay();
  layer->end.levelOver = 1;
  layer->end.endHandled = 1;
  layer->MoveUpdate(flyer(5));
  EXPECT_EQ(layer->level.movesLeft, 13);
  EXPECT_FALSE(playGivenBack());
  EXPECT_EQ(layer->end.endHandled, 1);
}

TEST_F(MovesFlyerTest, MovesArrivingWhileTheLevelIsLostForWantOfThemTakeTheLossBack) {
  ASSERT_TRUE(play(level(board({"1 1 1 2"}), "1,10", 0)));
  holdPlay();
  layer->end.outOfMovesRecheck = -1;
  level_end::decideLoss(*layer, LossCause::OutOfMoves, 1);
  layer->MoveUpdate(flyer(4));
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
  EXPECT_TRUE(layer->isScheduled("CheckTargetOver"));
  EXPECT_EQ(layer->end.endHandled, 0);
  // Running out again gets its second look again.
  EXPECT_EQ(layer->end.outOfMovesRecheck, 0);
  EXPECT_TRUE(playGivenBack());

  // Without moves nothing is taken back, and a shown loss keeps the finger off.
  holdPlay();
  level_end::decideLoss(*layer, LossCause::OutOfMoves, 1);
  layer->MoveUpdate(flyer(0));
  EXPECT_TRUE(layer->isScheduled("MovesZeroToOver"));
  EXPECT_FALSE(playGivenBack());
}

}  // namespace
}  // namespace play_testing
