#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

// Fruits of colours 5 and 6 fill the rows; rockets go for the fruits a target collects.
const std::string kFruitRow = "5 6 5 6 5 6 5 6";

class BoomBoxesTest : public PlayFixture {
 protected:
  struct Rocket {
    engine::RefPtr<engine::Node> node;
    int cell;
    engine::RefPtr<engine::Node> target;  // the piece on the cell when it was launched
  };
  // The rockets in the air, in launch order.
  std::vector<Rocket> rockets() const {
    std::vector<Rocket> found;
    for (engine::Node* child : layer->getChildren()) {
      const int cell = BoardTag::cellOf(child->getTag(), BoardTag::Rocket);
      if (cell < 0) continue;
      found.push_back({engine::RefPtr<engine::Node>(child), cell,
                       engine::RefPtr<engine::Node>(layer->getChildByTag(cell))});
    }
    return found;
  }
  // The piece a rocket aimed at has left its cell: gone, or flying to its target.
  static bool blasted(const Rocket& rocket) {
    return rocket.target && (!rocket.target->getParent() || rocket.target->getTag() != rocket.cell);
  }
  bool onBoard(int cell) const { return layer->board.boardCells[cell].state == 1; }
  // Hits each colour's part from a cell of the box, as a fruit blasted beside it does.
  void burstParts(int cell, int colours) {
    for (int colour = 1; colour <= colours; ++colour) layer->setObscaleBow(cell, colour);
  }
};

TEST_F(BoomBoxesTest, AnEmptiedSmallBoxFiresFourRocketsHalfASecondApartThenLeaves) {
  const std::vector<std::string> rows{"16 17 5 6 5 6 5 6", "18 19 5 6 5 6 5 6", kFruitRow, kFruitRow, kFruitRow};
  ASSERT_TRUE(play(level(board(rows), "17,1,5,30")));
  engine::RefPtr<engine::Node> box(piece(0));
  burstParts(1, 3);
  EXPECT_EQ(box->getChildByTag(PieceTag::BoxPart + 3), nullptr);
  EXPECT_NE(box->getChildByTag(PieceTag::BoxPart + 4), nullptr);
  EXPECT_EQ(box->getChildByTag(PieceTag::HoneyMonster), nullptr);
  EXPECT_EQ(effectCount("Music/BoomBox_ColorBlast.mp3"), 3);
  burstParts(8, 4);  // only the fourth part is left to burst
  EXPECT_NE(box->getChildByTag(PieceTag::HoneyMonster), nullptr);
  layer->setObscaleBow(9, 2);  // an emptied box does not start again
  advance(0.25);
  EXPECT_TRUE(rockets().empty());

  advance(0.1);  // fired at 0.3 s
  std::vector<Rocket> launched = rockets();
  ASSERT_EQ(launched.size(), 4u);
  EXPECT_TRUE(layer->isScheduled("CreateRocketSoundCall"));
  for (std::size_t i = 0; i < launched.size(); ++i)
    for (std::size_t j = i + 1; j < launched.size(); ++j) EXPECT_NE(launched[i].cell, launched[j].cell);
  // Rocket i shows at 0.5 i s and lands 1.2 s later on the piece of its cell.
  for (std::size_t i = 0; i < launched.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(launched[i].node->getOpacity(), 0);
    EXPECT_TRUE(i + 1 == launched.size() || launched[i + 1].node->getOpacity() == 0);
    advance(0.5);
  }
  // At 2.05 s rockets 0 and 1 have landed, each blasting the piece it aimed at.
  for (std::size_t i = 0; i < launched.size(); ++i) {
    SCOPED_TRACE(i);
    const bool landed = i < 2;
    EXPECT_EQ(launched[i].node->getParent() == nullptr, landed);
    EXPECT_EQ(blasted(launched[i]), landed);
  }
  ASSERT_TRUE(box->getParent());
  advance(0.2);  // removed at 2.2 s
  EXPECT_EQ(box->getParent(), nullptr);
  for (int cell : {0, 1, 8, 9}) EXPECT_LT(layer->board.boardCells[cell].code, 16) << cell;
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  EXPECT_EQ(layer->gravity.boardSettled, 0);
  EXPECT_FALSE(layer->isScheduled("CreateRocketSoundCall"));
  EXPECT_EQ(effectCount("Music/BoomBox_NormalBlast.mp3"), 1);
  EXPECT_EQ(effectCount("Music/BoomBox_Launch.mp3"), 5);  // once, then every 0.5 s until the box went
  advance(1);
  for (const Rocket& rocket : launched) {
    EXPECT_EQ(rocket.node->getParent(), nullptr);
    EXPECT_TRUE(blasted(rocket));
  }
}

TEST_F(BoomBoxesTest, ABigBoxFiresSixRocketsAndFreesItsNineCells) {
  ASSERT_TRUE(play(level(board({"24 25 26 5 6 5 6 5", "23 20 21 5 6 5 6 5", "27 22 23 5 6 5 6 5", kFruitRow, kFruitRow,
                                kFruitRow}),
                         "18,1,5,30")));
  engine::RefPtr<engine::Node> box(piece(9));
  burstParts(0, 6);
  advance(0.35);
  std::vector<Rocket> launched = rockets();
  ASSERT_EQ(launched.size(), 6u);
  EXPECT_EQ(launched.back().node->getOpacity(), 0);
  advance(2.5);  // the last rocket shows at 2.5 s
  EXPECT_GT(launched.back().node->getOpacity(), 0);
  advance(0.6);
  EXPECT_TRUE(box->getParent());
  advance(0.1);  // removed at 3.2 s
  EXPECT_EQ(box->getParent(), nullptr);
  for (int cell : {0, 1, 2, 8, 9, 10, 16, 17, 18}) {
    SCOPED_TRACE(cell);
    EXPECT_LT(layer->board.boardCells[cell].code, 16);
  }
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  // The freed cells fill from above.
  advance(3);
  for (int cell : {0, 9, 18}) EXPECT_TRUE(onBoard(cell));
}

TEST_F(BoomBoxesTest, ARocketBlastsItsCellAndTheNeighboursOnTheBoard) {
  struct Case {
    int cell;
    std::vector<int> blasted;
    std::vector<int> spared;
  };
  const Case cases[] = {
      {8, {8, 0, 9, 16}, {7, 15, 17}},
      {7, {7, 6, 15}, {8, 14}},
      {71, {71, 63, 70}, {62, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::vector<std::string> rows(9, kFruitRow);
    ASSERT_TRUE(play(level(board(rows))));
    std::vector<engine::RefPtr<engine::Node>> pieces;
    for (int cell = 0; cell < BoardCellCount; ++cell) pieces.emplace_back(piece(cell));
    engine::Node* rocket = engine::Node::create();
    layer->addChild(rocket, 4, BoardTag::Rocket + c.cell);
    layer->RocketFlyOver(rocket);
    EXPECT_EQ(rocket->getParent(), nullptr);
    for (int cell : c.blasted) EXPECT_EQ(pieces[cell]->getParent(), nullptr) << cell;
    for (int cell : c.spared) EXPECT_EQ(pieces[cell]->getParent(), layer) << cell;
  }
}

TEST_F(BoomBoxesTest, APieceRidingARoadIsLeftAloneAndAFreshRocketGoesAfterIt) {
  std::vector<std::string> rows(9, kFruitRow);
  ASSERT_TRUE(play(level(board(rows))));
  engine::RefPtr<engine::Node> rider(piece(20));
  auto* riding = engine::RepeatForever::create(engine::DelayTime::create(1));
  riding->setTag(ActionTag::RoadMove);
  rider->runAction(riding);
  engine::Node* rocket = engine::Node::create();
  layer->addChild(rocket, 4, BoardTag::Rocket + 20);
  layer->RocketFlyOver(rocket);
  EXPECT_EQ(rider->getParent(), layer);
  EXPECT_EQ(rockets().size(), 1u);
  EXPECT_FALSE(onBoard(12));  // its neighbours are blasted all the same
}

TEST_F(BoomBoxesTest, ABlockThatWouldReachPastTheBoardIsNotPlaced) {
  // Anchors in the last column and the first: their blocks would wrap into other rows.
  ASSERT_TRUE(play(level(board({"5 6 5 6 5 6 5 16", kFruitRow, kFruitRow, "20 6 5 6 5 6 5 6"}))));
  for (int cell : {7, 24}) {
    SCOPED_TRACE(cell);
    EXPECT_NE(layer->board.boardCells[cell].code, 16);
    EXPECT_NE(layer->board.boardCells[cell].code, 20);
  }
  layer->setObscaleBow(7, 1);  // nothing to burst, nothing read off the board
  layer->ColorObstaleRemoveItself(nullptr);
}

}  // namespace
}  // namespace play_testing
