/*
 * Covers the roads that carry pieces around the board: how they are traced from the cells'
 * attributes, how one step moves the pieces, and how steps fit into a played level. The build
 * tests compare the traced cell lists and the drawn tiles. The step tests set the two road flags
 * by hand, call RoadStartRollingSch and let time run until the pieces have changed cells. The
 * level test makes real moves and counts the steps that follow them. A road's cell list runs in
 * travel order, and its last cell feeds its first, even when the road is open.
 */
#include <gtest/gtest.h>

#include <map>

#include "GravityFixture.h"
#include "PlayFixture.h"
#include "engine/core/Actions.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

// Attribute values of plain road cells, named by the way they carry a piece: left, right, up and
// down.
constexpr int L = 11, R = 12, U = 13, D = 14;

// The road tile drawn on each cell, by its picture number.
std::map<int, int> tilePictures(const BlastPlayingScene& layer) {
  std::map<int, int> tiles;
  for (const engine::Node* child : layer.getChildren()) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(child);
    const std::string name = sprite ? sprite->getPictureName() : "";
    // Tiles are recognised by their layer order and the start of their picture name, which leaves
    // out other sprites lying on the same cell. The prefix has nine characters, and stoi stops at
    // the first character after the number, so transfer_12.png would give 12.
    if (child->getLocalZOrder() != -4 || name.rfind("transfer_", 0) != 0) continue;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (child->getPosition() == layer.cellCentre(cell)) tiles[cell] = std::stoi(name.substr(9));
  }
  return tiles;
}

class RoadBuildTest : public GravityFixture {};

TEST_F(RoadBuildTest, EachRoadIsTracedOnceIntoItsCellsInTravelOrderWithItsTilesBentWhereItTurns) {
  struct Case {
    const char* what;
    std::map<int, int> attrs;
    std::vector<std::vector<int>> roads;
    std::map<int, int> tiles;
  };
  // Corners get their own pictures: in the square loop, cell 0 is entered from below and left to
  // the right, which gives picture 12, while a straight cell to the right has 2. A lone road cell
  // has its tile drawn and counts as a road on the board, yet adds no entry to the list, as there
  // is nowhere to carry a piece.
  const Case cases[] = {
      {"a square loop, clockwise", {{0, R}, {1, D}, {9, L}, {8, U}}, {{0, 1, 9, 8}}, {{0, 12}, {1, 6}, {9, 8}, {8, 10}}},
      {"an open road to the right", {{16, R}, {17, R}, {18, R}}, {{16, 17, 18}}, {{16, 2}, {17, 2}, {18, 2}}},
      {"an open road whose head comes after its tail", {{16, L}, {17, L}, {18, L}}, {{18, 17, 16}},
       {{16, 1}, {17, 1}, {18, 1}}},
      {"a single road cell", {{20, R}}, {}, {{20, 2}}},
      // A tail running into a loop would go round it for ever: the trace stops where it has been.
      {"a tail into a loop", {{1, D}, {9, R}, {10, D}, {18, L}, {17, U}}, {{1, 9, 10, 18, 17}},
       {{1, 4}, {9, 9}, {10, 6}, {18, 8}, {17, 10}}},
      // Overlaid road values are read by their direction, neighbours included.
      {"a loop over ice", {{0, R}, {1, 131}, {9, 103}, {8, U}}, {{0, 1, 9, 8}}, {{0, 12}, {1, 6}, {9, 8}, {8, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CellSpec> cells;
    for (int cell = 0; cell < 24; ++cell) {
      const auto attr = c.attrs.find(cell);
      // Colours repeat every three cells in rows of eight, so pieces side by side or one above the
      // other always differ.
      cells.push_back({cell, cell % 3 + 1, 0, 0, attr == c.attrs.end() ? 0 : attr->second});
    }
    build(cells);
    EXPECT_TRUE(layer->roads.roadsOnBoard);
    EXPECT_EQ(layer->roads.roadList, c.roads);
    EXPECT_EQ(layer->roads.roadCount, static_cast<int>(c.roads.size()));
    EXPECT_EQ(tilePictures(*layer), c.tiles);
    // Each case builds a new layer, so the old one has to leave the scene first.
    layer->removeFromParent();
  }
}

TEST_F(RoadBuildTest, ARoadCellWithAnOverlayTurnsIntoItsDirectionAndDrawsWhatLiesUnderIt) {
  struct Case {
    int attr;
    int direction;
    int ice;
    bool doubleIce;
    bool exit;
    bool blueMonster;
  };
  // The tens choose the direction: 10x is left, 11x right, 12x up, 13x down and 14x becomes 15.
  // The units choose the overlay: 1 is single ice, 3 double ice, 2 a key exit, 5 and 6 a blue
  // monster over single and double ice, and 0 nothing. So 135 turns into 14 with one layer of ice
  // and a monster.
  const Case cases[] = {
      {101, L, 1, false, false, false}, {113, R, 2, true, false, false}, {122, U, 0, false, true, false},
      {135, D, 1, false, false, true},  {146, 15, 2, true, false, true},  {140, 15, 0, false, false, false},
  };
  constexpr int cell = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    build({{4, 1}, {cell, 2, 0, 0, c.attr}, {20, 3}});
    EXPECT_EQ(layer->board.boardCells[cell].attr, c.direction);
    EXPECT_EQ(layer->board.iceCount, c.ice);
    const engine::Node* ice = layer->getChildByTag(BoardTag::Ice + cell);
    EXPECT_EQ(ice != nullptr, c.ice > 0);
    if (ice) {
      // Double ice shows as one ice node with an inner child, not as two nodes on the cell.
      EXPECT_EQ(ice->getChildByTag(PieceTag::Inner) != nullptr, c.doubleIce);
    }
    const engine::Node* tile = layer->getChildByTag(BoardTag::Tile + cell);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getChildByTag(PieceTag::KeyExit) != nullptr, c.exit);
    EXPECT_EQ(layer->getChildByTag(BoardTag::BlueMonster + cell) != nullptr, c.blueMonster);
    EXPECT_EQ(layer->board.blueMonsterCellCount, c.blueMonster ? 1 : 0);
    // The road tile must be drawn for the overlaid value too, next to whatever lies under it.
    EXPECT_EQ(tilePictures(*layer).count(cell), 1u);
    layer->removeFromParent();
  }
}

// A square loop on cells 0, 1, 9, 8 and an open road on 20, 21, 22, rolled
// by hand as gravity would roll them.
class RoadStepTest : public GravityFixture {
 protected:
  void buildRoads() {
    const std::map<int, int> attrs = {{0, R}, {1, D}, {9, L}, {8, U}, {20, R}, {21, R}, {22, R}};
    std::vector<CellSpec> cells;
    for (int cell = 0; cell < 24; ++cell) {
      const auto attr = attrs.find(cell);
      cells.push_back({cell, cell % 3 + 1, 0, 0, attr == attrs.end() ? 0 : attr->second});
    }
    build(cells);
    ASSERT_EQ(layer->roads.roadList, (std::vector<std::vector<int>>{{0, 1, 9, 8}, {20, 21, 22}}));
    // The pieces are remembered by their starting cell, so that later checks follow the same
    // sprite and not just a piece of the same colour.
    for (int cell : {0, 1, 9, 8, 20, 21, 22}) before[cell] = pieceAt(cell);
  }
  // Both flags must be set before the call: with roadStepDue at 0 the step is dropped and
  // roadsRolling is cleared.
  void startStep() {
    layer->roads.roadStepDue = 1;
    layer->roads.roadsRolling = 1;
    layer->RoadStartRollingSch(0);
  }
  // Looks at both the piece held by the cell and its position, since a ride under way moves the
  // sprite before the cells change hands.
  bool nothingMoved() {
    for (const auto& [cell, piece] : before)
      if (pieceAt(cell) != piece || piece->getPosition() != centreOf(cell)) return false;
    return true;
  }

  std::map<int, engine::Sprite*> before;
};

TEST_F(RoadStepTest, EveryPieceMovesOneCellAlongItsRoadAndTheLastComesRoundToTheFirst) {
  buildRoads();
  const int bomb = 7;
  layer->bombs.bombCountdown[8] = bomb;
  // This child is what makes the counter travel: the countdown follows a piece only if the piece
  // shows a bomb number.
  before[8]->addChild(engine::Node::create(), 1, PieceTag::BombNumber);
  layer->bombs.bombCountdown[9] = 4;  // a counter whose piece shows no bomb does not travel
  startStep();
  EXPECT_EQ(layer->roads.roadsRolling, 1);
  for (int cell : {0, 1, 9, 8, 20, 21, 22}) {
    EXPECT_NE(before[cell]->getActionByTag(ActionTag::RoadMove), nullptr) << cell;
    // The tag and the cell change together at the end of the step, so until then a lookup by tag
    // finds the piece at its old cell.
    EXPECT_EQ(before[cell]->getTag(), cell) << "a riding piece keeps its cell's tag";
  }

  // Half way round the end, the open road's last piece comes in onto its first cell from behind it.
  advance(0.15);
  EXPECT_NEAR(before[22]->getPositionX(), centreOf(20).x - 25, 6);
  EXPECT_NEAR(before[22]->getPositionY(), centreOf(20).y, 0.5);
  EXPECT_LT(before[22]->getScale(), 0.5f);

  advance(0.2);
  EXPECT_EQ(layer->roads.roadsRolling, 0);
  EXPECT_EQ(layer->roads.roadStepDue, 0);
  // A finished step leaves the board marked as unsettled.
  EXPECT_EQ(layer->gravity.boardSettled, 0);
  const std::map<int, int> moves = {{0, 1}, {1, 9}, {9, 8}, {8, 0}, {20, 21}, {21, 22}, {22, 20}};
  for (const auto& [from, to] : moves) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    EXPECT_EQ(pieceAt(to), before[from]);
    EXPECT_EQ(before[from]->getTag(), to);
    EXPECT_EQ(before[from]->getPosition(), centreOf(to));
    EXPECT_FLOAT_EQ(before[from]->getScale(), 1);
    // The colour code has to move along with the sprite: the piece from cell 8 had code 8 % 3 + 1
    // = 3, so cell 0 now holds 3.
    EXPECT_EQ(layer->board.boardCells[to].code, (from % 3) + 1);
  }
  EXPECT_EQ(layer->bombs.bombCountdown[0], bomb);
  // Cell 8 gave its bomb to cell 0 and took the piece from 9. The value -1, not 4, shows that the
  // counter set on cell 9 was left behind.
  EXPECT_EQ(layer->bombs.bombCountdown[8], -1);
  EXPECT_EQ(layer->bombs.bombCountdown[1], -1);
}

TEST_F(RoadStepTest, NoRoadMovesUnderANoticeOrAfterTheLevelsEndAndAPieceTakenOnTheWayLeavesItsCellEmpty) {
  buildRoads();
  engine::Node* notice = engine::Node::create();
  layer->addChild(notice, 5, BoardTag::Notice);
  // The step is due, but the notice stops it, and both flags are cleared so that nothing goes on
  // waiting for a roll that never happens.
  startStep();
  advance(0.4);
  EXPECT_TRUE(nothingMoved());
  EXPECT_EQ(layer->roads.roadsRolling, 0);
  EXPECT_EQ(layer->roads.roadStepDue, 0);
  notice->removeFromParent();

  layer->roads.roadsRolling = 1;
  layer->roads.roadStepDue = 0;  // the level's end came first
  layer->RoadStartRollingSch(0);
  advance(0.4);
  EXPECT_TRUE(nothingMoved());
  EXPECT_EQ(layer->roads.roadsRolling, 0);

  startStep();
  advance(0.1);
  // The piece is taken 0.1 s into the ride, when it still belongs to cell 1. At the end its
  // target, cell 9, must come out empty in state, piece and code, while the piece from 0 still
  // moves up to 1.
  emptyCell(1);  // a blast takes the piece riding from 1 to 9
  advance(0.3);
  EXPECT_EQ(stateAt(9), 0);
  EXPECT_EQ(pieceAt(9), nullptr);
  EXPECT_EQ(layer->board.boardCells[9].code, 0);
  EXPECT_EQ(pieceAt(1), before[0]);
}

// A level of the test's own: the loop of cells 0, 1, 9, 8 with ice under two
// of its cells and a bomb riding it, a chameleon off the road, and two chains
// of three to cut far from both.
class RoadLevelTest : public PlayFixture {
 protected:
  struct Steps {
    int roads = 0;
    int creatures = 0;
  };
  // Plays frames for a while, counting the road and creature steps that start.
  Steps watch(double seconds) {
    Steps steps;
    // Both start as false, so a step is counted on the frame where its timer appears, not on each
    // frame it runs. One that is already running when the watch begins counts as well.
    bool rolling = false, creatures = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      frames(1);
      const bool nowRolling = layer->isScheduled("RoadRollingOverSch");
      const bool nowCreatures = layer->isScheduled("ButterFlyColorSchedule");
      steps.roads += nowRolling && !rolling;
      steps.creatures += nowCreatures && !creatures;
      rolling = nowRolling;
      creatures = nowCreatures;
    }
    return steps;
  }
};

TEST_F(RoadLevelTest, TheRoadRollsAndTheChameleonRecoloursOncePerMoveAndNeverWhileNoMoveIsMade) {
  // The number after a slash is the cell's attribute. The ice is one layer from 131 on cell 1 and
  // two from 103 on cell 9, three in all. The bomb starts on cell 0 and the chameleon, 42, stands
  // on cell 18.
  ASSERT_TRUE(play(level(board({"91/12 2/131 1 3 3 3 1 2",
                                "1/13 4/103 2 1 2 1 2 1",
                                "2 1 42 1 2 1 2 1",
                                "1 2 1 2 1 3 3 3"}),
                         "1,60", 20)));
  ASSERT_EQ(layer->roads.roadList, (std::vector<std::vector<int>>{{0, 1, 9, 8}}));
  EXPECT_EQ(layer->board.iceCount, 3);
  std::map<int, engine::Node*> ridden;
  for (int cell : {0, 1, 9, 8}) ridden[cell] = piece(cell);
  const int bombCount = layer->bombs.bombCountdown[0];
  ASSERT_GT(bombCount, 1);

  dragCells({3, 4, 5});
  // Eight seconds reach well past the cascade, so a second step made without a move would show up
  // in the count.
  const Steps first = watch(8);
  EXPECT_EQ(first.roads, 1);
  // The level's first cascade passes the creatures over.
  EXPECT_EQ(first.creatures, 0);
  EXPECT_EQ(piece(1), ridden[0]);
  EXPECT_EQ(piece(9), ridden[1]);
  EXPECT_EQ(piece(8), ridden[9]);
  EXPECT_EQ(piece(0), ridden[8]);
  EXPECT_EQ(layer->bombs.bombCountdown[1], bombCount - 1);
  // The counter has left cell 0 with its bomb, and -1 marks a cell without one.
  EXPECT_EQ(layer->bombs.bombCountdown[0], -1);
  // The ice lies on the road's cells and stays there.
  for (int cell : {1, 9}) {
    const engine::Node* ice = layer->getChildByTag(BoardTag::Ice + cell);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getPosition(), layer->cellCentre(cell));
  }

  const int chameleon = layer->board.boardCells[18].code;
  dragCells({29, 30, 31});
  const Steps second = watch(8);
  EXPECT_EQ(second.roads, 1);
  EXPECT_EQ(second.creatures, 1);
  EXPECT_EQ(piece(9), ridden[0]);
  // Two moves took two off the countdown, and two steps carried the bomb from cell 0 over 1 to 9.
  EXPECT_EQ(layer->bombs.bombCountdown[9], bombCount - 2);
  // The chameleon must take a different colour and stay a chameleon, with a code from 41 to 44.
  EXPECT_NE(layer->board.boardCells[18].code, chameleon);
  EXPECT_GE(layer->board.boardCells[18].code, 41);
  EXPECT_LE(layer->board.boardCells[18].code, 44);
  // Nothing may be left running, or the next move would find the board busy.
  EXPECT_EQ(layer->level.cutRunning, 0);
  EXPECT_EQ(layer->roads.roadsRolling, 0);
}

}  // namespace
}  // namespace play_testing
