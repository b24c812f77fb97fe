/*
 * Blasts pieces on small boards and checks what leaves, what loses just a cover, what flies to a
 * target and what stays. A test opens a level through play(), then either drags a chain across the
 * row or calls FruitCutedBow on a single piece, and reads the layer's cells, tagged children and
 * counters. The results come at two moments: a piece leaves its cell during the blast, while its
 * target count falls once what flies has arrived. That is why advance() stands between a blast and
 * a check that a target has come down.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

class PieceBlastTest : public PlayFixture {
 protected:
  // Blasts one piece with no chain behind it. The difference matters for a colour ball, which
  // ignores such a blast but wakes when a chain runs through it.
  void blast(int cell) { layer->FruitCutedBow(piece(cell)); }
  bool onBoard(int cell) const { return layer->board.boardCells[cell].state == 1; }
  // The helper has to return void because ASSERT_NE leaves its function with a plain return. A
  // failure therefore ends this helper and not the test that called it.
  void addChildTo(int cell, int tag) {
    engine::Sprite* mark = engine::Sprite::create("InvisibleGrid.png");
    ASSERT_NE(mark, nullptr);
    piece(cell)->addChild(mark, 1, tag);
  }
};

TEST_F(PieceBlastTest, ACoveredPieceInAChainLosesOnlyItsCover) {
  struct Case {
    const char* cover;
    const char* middle;  // the covered piece between two red fruits
    int tag;
  };
  const Case cases[] = {{"lock", "7", PieceTag::Lock}, {"shell", "101", PieceTag::Shell}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    // For the lock this builds "1 7 1", so the covered piece sits in cell 1 with a fruit to blast
    // on either side.
    ASSERT_TRUE(play(level(board({std::string("1 ") + c.middle + " 1"}))));
    ASSERT_NE(piece(1)->getChildByTag(c.tag), nullptr);
    dragCells({0, 1, 2});
    advance(0.5);
    ASSERT_TRUE(onBoard(1));
    EXPECT_EQ(piece(1)->getChildByTag(c.tag), nullptr);
    EXPECT_EQ(piece(1)->getChildByTag(PieceTag::Highlight), nullptr);
    EXPECT_EQ(piece(1)->getActionByTag(ActionTag::ChainPulse), nullptr);
    EXPECT_FALSE(onBoard(0));
    EXPECT_FALSE(onBoard(2));
    // The two removed fruits make up the 20 points; losing a cover adds nothing. The chain costs
    // one of the default 20 moves, which leaves 19.
    EXPECT_EQ(layer->cut.totalScore, 20);
    EXPECT_EQ(layer->level.movesLeft, 19);
  }
}

TEST_F(PieceBlastTest, ElementsWithBlastsOfTheirOwn) {
  ASSERT_TRUE(play(level(board({"-18 15 14 13"}))));
  // Ore cracks to its second stage and marks the cell as hit.
  blast(0);
  EXPECT_EQ(layer->board.boardCells[0].code, -19);
  // A piece's code is held twice, in its board cell and in the fruitMap entry keyed by its sprite,
  // and both have to follow the crack. The cast is needed because piece() hands back a plain Node.
  EXPECT_EQ(layer->board.fruitMap.find(dynamic_cast<engine::Sprite*>(piece(0)))->code, -19);
  EXPECT_EQ(piece(0)->getChildByTag(PieceTag::Inner), nullptr);
  EXPECT_NE(layer->getChildByTag(BoardTag::HitMark + 0), nullptr);
  // While the mark lasts, further hits on the cell are ignored.
  blast(0);
  EXPECT_EQ(layer->board.boardCells[0].code, -19);

  // A key stays.
  blast(1);
  EXPECT_TRUE(onBoard(1));
  // A coconut goes, scores nothing and leaves its shell on the board.
  blast(2);
  EXPECT_FALSE(onBoard(2));
  EXPECT_NE(layer->getChildByTag(BoardTag::CoconutShell + 2), nullptr);
  EXPECT_EQ(layer->cut.totalScore, 0);
  // An idle colour ball that no chain woke takes no blast.
  blast(3);
  EXPECT_TRUE(onBoard(3));
  EXPECT_EQ(piece(3)->getActionByTag(ActionTag::SpecialIdle), nullptr);
}

TEST_F(PieceBlastTest, APlantStatueLosesALayerABlastAndFliesToItsTargetWhenItBreaks) {
  ASSERT_TRUE(play(level(board({"-38 1"}), "-38,1")));
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE(hit);
    blast(0);
    EXPECT_TRUE(onBoard(0));
    // Without this wait the next blast would land on a cell still marked as hit and be ignored,
    // and the statue would need more than three blasts.
    advance(0.6);  // the hit mark's burst is over
  }
  blast(0);
  EXPECT_FALSE(onBoard(0));
  // The statue has left its cell, but the count stays at 1 until its flight ends.
  EXPECT_EQ(layer->targets.targetLeft[0], 1);
  advance(2.5);
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
}

TEST_F(PieceBlastTest, AChainWakesAColourBallWithoutRemovingIt) {
  ASSERT_TRUE(play(level(board({"1 13 1"}))));
  dragCells({0, 1, 2});
  advance(0.4);
  ASSERT_TRUE(onBoard(1));
  engine::Node* ball = piece(1);
  EXPECT_NE(ball->getActionByTag(ActionTag::SpecialIdle), nullptr);
  EXPECT_NE(ball->getActionByTag(ActionTag::BallStart), nullptr);
  EXPECT_NE(ball->getChildByTag(PieceTag::BallGrid), nullptr);
  EXPECT_EQ(ball->getLocalZOrder(), 2);
  EXPECT_EQ(layer->colourBall.ballsInAction, 1);
  EXPECT_EQ(layer->colourBall.firstBallCell, 1);
  // The ball has no colour of its own in the level data; it takes colour 1 from the fruits it was
  // chained with.
  EXPECT_EQ(layer->colourBall.colourBallColour, 1);
  EXPECT_EQ(layer->cut.totalScore, 20);
}

TEST_F(PieceBlastTest, WhereBlastedPiecesGo) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string targets;
    // What remains of the first and second target. With "200,3,1,5" three bombs bring the bomb
    // target from 3 to 0 and colour 1 from 5 to 2. With a single target the second entry stays 0.
    std::array<int, 2> leftAfter;
    bool bombs = false;  // every fruit of the board a bomb
    int chains = 1;      // a shell takes a chain of its own
  };
  const Case cases[] = {
      {"fruits of the target colour", {"1 1 1"}, "1,5", {2, 0}},
      {"pests as new pictures of themselves", {"51 51 51"}, "51,3", {0, 0}},
      // The piece flies to the bomb target and a picture of it to its colour.
      {"bombs to the bomb target and to their colour", {"1 1 1"}, "200,3,1,5", {0, 2}, true},
      {"fruit and ice, a double ice by its inner layer", {"1/1 1/1 1/3"}, "1,3,20,3", {0, 0}},
      {"a target of another colour takes nothing", {"2 2 2"}, "1,5", {5, 0}},
      {"the level's bomb fruits to their colour", {"91 91 91"}, "1,5", {2, 0}},
      {"shelled fruits, once out of their shells, to their colour", {"101 101 101"}, "1,5", {2, 0}, false, 2},
      {"painted eggs to no fruit target", {"61 61 61"}, "1,5", {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record = level(board(c.rows), c.targets);
    // A bomb rate of 1 hits on any draw, so all three fruits carry a number.
    if (c.bombs) record.push_back({"Bomb", "1"});
    ASSERT_TRUE(play(record));
    if (c.bombs) {
      ASSERT_NE(piece(0)->getChildByTag(PieceTag::BombNumber), nullptr);
    }
    // These references keep the pieces alive after the board drops them, so that getParent() can
    // still be read at the end.
    std::vector<engine::RefPtr<engine::Node>> blasted;
    for (int cell : {0, 1, 2}) blasted.emplace_back(piece(cell));
    // Shelled fruits need two rounds: the first chain takes the shells and leaves the fruits in
    // their cells, and the second blasts the fruits. Three seconds a round leave time for the
    // flights and the refill.
    for (int chain = 0; chain < c.chains; ++chain) {
      dragCells({0, 1, 2});
      advance(3);
    }
    EXPECT_EQ(layer->targets.targetLeft[0], c.leftAfter[0]);
    EXPECT_EQ(layer->targets.targetLeft[1], c.leftAfter[1]);
    // The blasted pieces have gone; the refill has put new ones in their cells.
    for (const auto& gone : blasted) EXPECT_EQ(gone->getParent(), nullptr);
  }
}

TEST_F(PieceBlastTest, IceBreaksUnlessItCountsForATarget) {
  ASSERT_TRUE(play(level(board({"1/1 1/1 1/3"}), "1,3")));
  dragCells({0, 1, 2});
  advance(0.5);
  EXPECT_EQ(layer->getChildByTag(BoardTag::Ice + 0), nullptr);
  EXPECT_EQ(layer->getChildByTag(BoardTag::Ice + 1), nullptr);
  // A double ice loses its inner layer first.
  ASSERT_NE(layer->getChildByTag(BoardTag::Ice + 2), nullptr);
  EXPECT_EQ(layer->getChildByTag(BoardTag::Ice + 2)->getChildByTag(PieceTag::Inner), nullptr);

  ASSERT_TRUE(play(level(board({"1/3 1/3 1/3"}), "1,3,20,6")));
  dragCells({0, 1, 2});
  advance(0.5);
  for (int cell : {0, 1, 2}) EXPECT_NE(layer->getChildByTag(BoardTag::Ice + cell), nullptr) << cell;
}

TEST_F(PieceBlastTest, AfterTheWinPiecesNoLongerFlyToTargets) {
  ASSERT_TRUE(play(level(board({"1 1 1"}), "1,5")));
  // Set by hand, so the win's own sequence does not have to run before the blast.
  layer->end.levelOver = 1;
  engine::Node* first = piece(0);
  blast(0);
  EXPECT_EQ(first->getParent(), nullptr);
  advance(2);
  EXPECT_EQ(layer->targets.targetLeft[0], 5);
}

TEST_F(PieceBlastTest, RingsLeaveAsWaitingSparksWhileThereIsRoomForThem) {
  ASSERT_TRUE(play(level(board({"1 1"}), "2,5")));
  addChildTo(0, PieceTag::HorizontalRing);
  blast(0);
  ASSERT_NE(layer->getChildByTag(BoardTag::WaitingHorizontalSpark), nullptr);
  EXPECT_EQ(layer->rings.flyDotsPending, 1);

  // The first ring took slot 0, so filling from 1 leaves no free slot for the second ring.
  for (int k = 1; k < BoardTag::WaitingSparkSlots; ++k) layer->addChild(engine::Node::create(), 0, BoardTag::WaitingHorizontalSpark + k);
  addChildTo(1, PieceTag::HorizontalRing);
  blast(1);
  // With no slot free the second ring leaves no spark, and the pending count must not grow, or it
  // would stand for a spark that does not exist.
  EXPECT_EQ(layer->rings.flyDotsPending, 1);
  // Counting the children, instead of looking them up by tag, also shows a second spark put under
  // a tag already in use.
  int sparks = 0;
  for (engine::Node* child : layer->getChildren())
    sparks += child->getTag() >= BoardTag::WaitingHorizontalSpark && child->getTag() < BoardTag::WaitingHorizontalSpark + 8;
  EXPECT_EQ(sparks, BoardTag::WaitingSparkSlots);
}

}  // namespace
}  // namespace play_testing
