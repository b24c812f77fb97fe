/*
 * Plays small levels and checks how a bee takes off, lands, blasts and gives up. Some tests drag a
 * chain through bee fruits and wait for the bees; others put a node over a cell and call the
 * landing step directly. A bee is found by its tag, BoardTag::Bee plus its target cell, so a new
 * target shows as a new tag. Blasts are measured by a snapshot of the pieces, which has to be
 * taken before the bee lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

class BeesTest : public PlayFixture {
 protected:
  // Changes the picture and the opacity and leaves the cell's code alone, so the fruit still
  // chains with its own colour. The cell must hold a piece, as the pointer is used unchecked.
  void makeBeeFruit(int cell) {
    auto* fruit = static_cast<engine::Sprite*>(piece(cell));
    fruit->setSpriteFrame(pictureName("Bee_%d.png", layer->board.boardCells[cell].code));
    fruit->setOpacity(PieceOpacity::BeeFruit);
  }
  // Cells come out in ascending order. Two bees aimed at one cell would share a tag and be listed
  // once.
  std::vector<int> beeTargets() const {
    std::vector<int> cells;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (layer->getChildByTag(BoardTag::Bee + cell)) cells.push_back(cell);
    return cells;
  }
  engine::Node* bee(int cell) const { return layer->getChildByTag(BoardTag::Bee + cell); }
  // A bee arriving over cell, as the end of its flight leaves it.
  engine::Node* arriveOver(int cell, engine::Vec2 at = {100, 400}) {
    // The landing step may take the node off the layer before this returns, so callers that look
    // at it afterwards hold it in a RefPtr.
    engine::Node* node = engine::Node::create();
    node->setPosition(at);
    node->setScaleX(1.1f);
    layer->addChild(node, 4, BoardTag::Bee + cell);
    layer->BeeFlyingOverUpdate(node);
    return node;
  }
  // The pieces standing on the board now, to ask later whether a blast took them.
  std::vector<engine::RefPtr<engine::Sprite>> standing() const {
    // Holding references keeps a blasted piece's address from being reused by a new one, which
    // would make the later lookup find the wrong piece.
    std::vector<engine::RefPtr<engine::Sprite>> pieces(BoardCellCount);
    for (int cell = 0; cell < BoardCellCount; ++cell) pieces[cell] = layer->board.boardCells[cell].sprite;
    return pieces;
  }
  // Goes by piece and not by place: one that merely fell to another cell is still in fruitMap and
  // is not counted. Cells empty at the snapshot are skipped.
  std::set<int> blasted(const std::vector<engine::RefPtr<engine::Sprite>>& before) const {
    std::set<int> cells;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (before[cell] && !layer->board.fruitMap.contains(before[cell].get())) cells.insert(cell);
    return cells;
  }
};

// Colour 3 stands once, in cell 27, with colour 5 around it: a bee goes for
// the fruit a target still needs.
const std::vector<std::string> kBoard = {
    "1 1 1 2 4 2 4 2",  //
    "2 4 2 4 2 4 2 4",  //
    "4 2 4 5 4 2 4 2",  //
    "2 4 5 3 5 4 2 4",  //
    "4 2 4 5 4 2 4 2",
};

TEST_F(BeesTest, ABlastedBeeFruitSendsABeeThatCountsAtTakeOffAndBlastsItsLandingCellWithItsFourNeighbours) {
  ASSERT_TRUE(play(level(board(kBoard), "13,2,3,1")));
  makeBeeFruit(1);
  const engine::Vec2 start = piece(1)->getPosition();
  const auto before = standing();
  dragCells({0, 1, 2});
  advanceUntil(1, [&] { return bee(27) != nullptr; });
  ASSERT_NE(bee(27), nullptr);
  EXPECT_EQ(effectCount("Music/Bee_Flying.mp3"), 1);
  EXPECT_EQ(layer->targets.targetLeft[0], 1);
  // The target lies right of and below the bee fruit: the bee hops right and up, mirrored.
  EXPECT_EQ(bee(27)->getScaleX(), -1);
  // Checked in mid-hop, 0.4 s on, before the bee heads down to its target.
  advance(0.4);
  EXPECT_EQ(bee(27)->getPosition(), start + engine::Vec2(50, 70));

  advance(1.6);
  EXPECT_EQ(bee(27), nullptr);
  EXPECT_EQ(effectCount("Music/Bee_Bow.mp3"), 1);
  // 0, 1 and 2 are the dragged chain; 27 is the landing cell, with 19 above, 35 below, 26 and 28
  // beside it.
  EXPECT_EQ(blasted(before), (std::set<int>{0, 1, 2, 19, 26, 27, 28, 35}));
  EXPECT_EQ(layer->end.levelQuestCounters[13], 1);
  EXPECT_EQ(layer->bees.beeMissCount, 0);
  EXPECT_GE(dueIn("SetStartDrop"), 0);
}

TEST_F(BeesTest, ABeeBlastsOnlyTheNeighboursOnTheBoardAndInItsRowOrColumn) {
  // The two rows alternate, so no fruit has its own kind beside, above or below it.
  const std::string row = "1 2 1 2 1 2 1 2";
  const std::string other = "2 1 2 1 2 1 2 1";
  struct Case {
    int cell;
    std::set<int> expected;
  };
  const Case cases[] = {
      {0, {0, 1, 8}},
      {7, {7, 6, 15}},  // 8 is in the next row
      {8, {8, 9, 0, 16}},
      {27, {27, 26, 28, 19, 35}},
      {63, {63, 62, 55, 71}},
      {71, {71, 70, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    ASSERT_TRUE(play(level(board({row, other, row, other, row, other, row, other, row}), "13,5")));
    const auto before = standing();
    arriveOver(c.cell);
    advance(0.1);
    EXPECT_EQ(blasted(before), c.expected);
    EXPECT_EQ(layer->getChildByTag(BoardTag::Bee + c.cell), nullptr);
  }
}

// The 3s stand in cells 11 and 14, so each bee has its own target. The first take-off brings the
// count from 1 to 0 and the second must not push it to -1.
TEST_F(BeesTest, TwoBeesOfOneChainAimAtTwoCellsAndATargetOfOneFallsToZeroOnce) {
  ASSERT_TRUE(play(level(board({"1 1 1 2 4 2 4 2", "2 4 2 3 2 4 3 4"}), "13,1,3,2")));
  makeBeeFruit(0);
  makeBeeFruit(2);
  dragCells({0, 1, 2});
  advanceUntil(1, [&] { return beeTargets().size() == 2; });
  EXPECT_EQ(beeTargets(), (std::vector<int>{11, 14}));
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  EXPECT_GE(dueIn("CheckTargetOver"), 0);
}

// Holes on the diagonal and no fruit a target needs: the picker finds nothing.
const std::vector<std::string> kNothingToHit = {
    ". 1 2 1 2 1 2 1",  //
    "2 . 2 1 2 1 2 1",  //
    "1 2 . 2 1 2 1 2",  //
    "2 1 2 . 2 1 2 1",
};

TEST_F(BeesTest, ABeeOverNothingWaitsFiveTimesThenGivesUpAndTheTurnGoesOn) {
  ASSERT_TRUE(play(level(board(kNothingToHit), "13,5")));
  engine::RefPtr<engine::Node> node = arriveOver(9);
  EXPECT_EQ(layer->bees.beeMissCount, 1);
  advance(1.95);
  EXPECT_NE(node->getParent(), nullptr);
  EXPECT_LT(dueIn("SetStartDrop"), 0);
  advance(0.1);
  EXPECT_EQ(node->getParent(), nullptr);
  // The tolerance covers the part of the last 0.1 s that ran after the bee gave up.
  EXPECT_NEAR(dueIn("Set_Drop_Flag"), 0.3, 0.06);
  EXPECT_NEAR(dueIn("SetStartDrop"), 0.4, 0.06);
  EXPECT_EQ(effectCount("Music/Bee_Flying.mp3"), 0);

  // After three misses in a row the next bee to arrive gives up at once.
  layer->bees.beeMissCount = 3;
  node = arriveOver(9);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(layer->bees.beeMissCount, 0);
}

TEST_F(BeesTest, ABeeOverAFallingPieceFliesStraightOnToANewlyPickedCell) {
  ASSERT_TRUE(play(level(board({"1 2 1 2 1 2 1 2", "2 1 2 1 2 1 2 1", "1 2 1 2 1 2 1 3"}), "13,5,3,1")));
  // The tag is what marks the piece as falling; 5 s outlasts the longest flight of 1.8 s.
  auto* fall = engine::DelayTime::create(5);
  fall->setTag(ActionTag::Falling);
  piece(2)->runAction(fall);
  const engine::Vec2 from(100, 400);
  engine::RefPtr<engine::Node> node = arriveOver(2, from);
  ASSERT_EQ(node->getTag(), BoardTag::Bee + 23);
  EXPECT_EQ(effectCount("Music/Bee_Flying.mp3"), 1);
  // Facing left (1.1 truncates to 1) towards a target on the right: the bee turns round.
  EXPECT_FLOAT_EQ(node->getScaleX(), -1.1f);
  const engine::Vec2 way = layer->cellCentre(23) - from;
  // Flight time is distance over 300, held to 0.8 to 1.8 s: 450 takes 1.5 s, while 150 still takes
  // 0.8 s. The two checks below lie 0.05 s either side of the landing.
  const double seconds = std::clamp(std::sqrt(way.x * way.x + way.y * way.y) / 300.0, 0.8, 1.8);
  engine::RefPtr<engine::Sprite> target = layer->board.boardCells[23].sprite;
  advance(seconds - 0.05);
  EXPECT_TRUE(layer->board.fruitMap.contains(target.get()));
  advance(0.1);
  EXPECT_FALSE(layer->board.fruitMap.contains(target.get()));
  EXPECT_EQ(node->getParent(), nullptr);
}

}  // namespace
}  // namespace play_testing
