/*
 * Steps gravity by hand on small boards to pin down which cell is filled, from where and in which
 * tick. A test builds its board, empties cells, calls release() so that scanning starts, and then
 * calls tick() for one scan at a time; advance() lets the fall animations finish. A scan here
 * fills one cell per column at most, from the bottom up, and a scan that moves nothing settles the
 * board. After that butterflies and roads can get their step. The last test lets the timer itself
 * run instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GravityFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "play/board/BoardTags.h"

namespace {

using namespace play_testing;

class FallingTest : public GravityFixture {
 protected:
  // Runs ticks until one moves nothing; how many moved something.
  int tickUntilSettled() {
    int moving = 0;
    // Forty ticks bound the loop. Running out of them gives -1, which no expected count matches;
    // the scan that settles the board is not counted.
    for (int guard = 0; guard < 40; ++guard) {
      advance(1.0);  // every fall lands
      tick();
      if (layer->gravity.boardSettled == 1) return moving;
      ++moving;
    }
    return -1;
  }
};

TEST_F(FallingTest, AnEmptyColumnFillsFromItsLowestCellOnePiecePerTickWithNewFruitsAboveTheBoard) {
  // Cells are numbered row by row, eight to a row, so column 2 gives 2, 10, 18 and column 5 gives
  // 5, 13, 21.
  std::vector<CellSpec> cells = columnCells(2, 0, 2);
  for (const CellSpec& cell : columnCells(5, 0, 2)) cells.push_back(cell);
  build(cells);
  for (int cell : {2, 10, 18, 5, 13, 21}) emptyCell(cell);
  release();

  tick();
  EXPECT_EQ(stateAt(18), 1);
  EXPECT_EQ(stateAt(21), 1);
  for (int cell : {2, 10, 5, 13}) EXPECT_EQ(stateAt(cell), 0) << cell;
  engine::Sprite* lowest = pieceAt(21);
  ASSERT_NE(lowest, nullptr);
  // A new piece starts above the board, 2 to the right of its column's centre, faint and at a
  // lower z-order; the fall brings it to the exact centre and full opacity, as checked further
  // down.
  EXPECT_EQ(lowest->getPosition(), engine::Vec2(centreOf(21).x + 2, 681));
  EXPECT_EQ(lowest->getOpacity(), 100);
  EXPECT_EQ(lowest->getTag(), 21);
  EXPECT_EQ(lowest->getLocalZOrder(), -1);
  EXPECT_EQ(lowest->getParent(), layer);
  EXPECT_TRUE(falling(lowest));
  const FruitData* record = layer->board.fruitMap.find(lowest);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->code, 1);
  EXPECT_EQ(record->x, static_cast<int>(centreOf(21).x) + 2);
  EXPECT_EQ(record->y, 681);
  EXPECT_EQ(layer->board.boardCells[21].code, 1);

  // The piece still falling to the bottom is not in the way of the cells above it.
  tick();
  EXPECT_EQ(stateAt(10), 1);
  EXPECT_EQ(stateAt(13), 1);
  EXPECT_EQ(stateAt(2), 0);
  tick();
  EXPECT_EQ(stateAt(2), 1);
  EXPECT_EQ(stateAt(5), 1);
  EXPECT_EQ(layer->gravity.boardSettled, 0);

  advance(1.0);
  for (int cell : {2, 10, 18, 5, 13, 21}) {
    EXPECT_EQ(pieceAt(cell)->getPosition(), centreOf(cell)) << cell;
    EXPECT_EQ(pieceAt(cell)->getOpacity(), 255) << cell;
  }
  tick();
  EXPECT_EQ(layer->gravity.boardSettled, 1);
}

TEST_F(FallingTest, PiecesCloseUpTheirColumnOneAtATimeAndTheTopGetsANewFruit) {
  build(columnCells(0, 0, 3));
  engine::Sprite* top = pieceAt(0);
  engine::Sprite* second = pieceAt(8);
  engine::Sprite* third = pieceAt(16);
  // The gap left at 24 climbs one row a tick, to 16, 8 and then 0, where only a new fruit can fill
  // it.
  emptyCell(24);
  release();

  tick();
  EXPECT_EQ(pieceAt(24), third);
  EXPECT_EQ(third->getTag(), 24);
  EXPECT_EQ(stateAt(16), 0);
  EXPECT_EQ(pieceAt(16), nullptr);
  tick();
  EXPECT_EQ(pieceAt(16), second);
  tick();
  EXPECT_EQ(pieceAt(8), top);
  EXPECT_EQ(stateAt(0), 0);
  tick();
  ASSERT_NE(pieceAt(0), nullptr);
  EXPECT_EQ(pieceAt(0)->getOpacity(), 100);
}

TEST_F(FallingTest, APieceStillOnItsWayStopsTheWholeScanForThatTick) {
  for (int actionTag : {ActionTag::Falling, ActionTag::RoadMove}) {
    SCOPED_TRACE(actionTag);
    std::vector<CellSpec> cells = columnCells(7, 0, 1);
    for (const CellSpec& cell : columnCells(3, 0, 1)) cells.push_back(cell);
    build(cells);
    // With butterflies on the board a settling scan would set specialsPending, so the 0 below
    // shows that the blocked scan did not count as one.
    layer->board.butterflyKind = 1;
    // A delay moves nothing itself; its tag alone makes the piece count as under way.
    engine::Action* busy = engine::DelayTime::create(0.5f);
    busy->setTag(actionTag);
    pieceAt(7)->runAction(busy);
    emptyCell(15);
    emptyCell(11);
    release();

    tick();
    EXPECT_EQ(stateAt(15), 0);
    EXPECT_EQ(stateAt(11), 0);  // column 3 comes after column 7
    EXPECT_EQ(layer->gravity.boardSettled, 0);
    EXPECT_EQ(layer->gravity.specialsPending, 0);

    advance(0.6);
    tick();
    EXPECT_EQ(stateAt(15), 1);
    EXPECT_EQ(stateAt(11), 1);
    layer->removeFromParent();
  }
}

// What stands above an empty cell decides what fills it in one tick: the
// piece itself, the piece above it, or nothing.
TEST_F(FallingTest, WhatStandsAboveAnEmptyCellDecidesWhatFallsIntoIt) {
  enum Outcome { ItFalls, TheOneAboveFallsPast, NothingFalls };
  struct Case {
    const char* what;
    CellSpec spec;  // cell 12, above the empty cell 20
    Outcome outcome;
    std::function<void(engine::Sprite*)> prepare;
  };
  // The values after the cell are code, ground, extra and attr, so the crossbars sit in ground,
  // the lock in extra and the key exit in attr.
  const Case cases[] = {
      {"a fruit", {12, 3}, ItFalls, {}},
      {"a barrel", {12, -1}, ItFalls, {}},
      {"a box", {12, -11}, ItFalls, {}},
      {"a coconut", {12, 14}, ItFalls, {}},
      {"a snail", {12, -46}, ItFalls, {}},
      {"a fruit with a crossbar on its right edge", {12, 3, 2}, ItFalls, {}},
      {"a fishbowl", {12, -45, 0, 3}, TheOneAboveFallsPast, {}},
      {"a fruit tree", {12, -41}, TheOneAboveFallsPast, {}},
      {"a hole", {-1}, TheOneAboveFallsPast, {}},
      {"a spent piece without a picture", {12, -19}, TheOneAboveFallsPast, {}},
      {"a locked fruit", {12, 7}, NothingFalls, {}},
      {"a fruit locked by its extra", {12, 2, 0, 1}, NothingFalls, {}},
      {"a juice jar", {12, -5}, NothingFalls, {}},
      {"honey", {12, -10}, NothingFalls, {}},
      {"a honey monster", {12, -9}, NothingFalls, {}},
      {"ore", {12, -18}, NothingFalls, {}},
      {"a bow", {12, -40, 0, 2}, NothingFalls, {}},
      {"a street light", {12, -44}, NothingFalls, {}},
      {"a part of a bear or boom box", {12, 18}, NothingFalls, {}},
      {"a fruit on a key exit", {12, 3, 0, 0, 2}, NothingFalls, {}},
      {"a fruit with a crossbar along its bottom", {12, 3, 3}, NothingFalls, {}},
      {"a fruit that brambles will cover",
       {12, 3},
       NothingFalls,
       [](engine::Sprite* piece) {
         piece->addChild(engine::Sprite::create("Brambles_1.png"), 1, PieceTag::BrambleWarning);
       }},
      {"a colour ball starting up",
       {12, 3},
       NothingFalls,
       [](engine::Sprite* piece) {
         engine::Action* start = engine::DelayTime::create(5);
         start->setTag(ActionTag::BallStart);
         piece->runAction(start);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CellSpec> cells = {{4, 2}, {20, 1}};
    // The hole is given as cell -1, so it is left out and the level data says nothing about cell
    // 12.
    if (c.spec.cell >= 0) cells.push_back(c.spec);
    build(cells);
    engine::Sprite* above = pieceAt(4);
    engine::Sprite* middle = pieceAt(12);
    // Changes the built piece, so it has to follow build() and come before the tick.
    if (c.prepare) c.prepare(middle);
    emptyCell(20);
    release();
    tick();
    switch (c.outcome) {
      case ItFalls:
        // Guards the comparison below, which two null pointers would pass.
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(pieceAt(20), middle);
        EXPECT_EQ(layer->board.boardCells[20].code, c.spec.code);
        EXPECT_EQ(stateAt(12), 0);
        break;
      case TheOneAboveFallsPast:
        // The piece drops two rows in one move, from 4 past 12 to 20.
        EXPECT_EQ(pieceAt(20), above);
        EXPECT_EQ(stateAt(4), 0);
        break;
      case NothingFalls:
        EXPECT_EQ(stateAt(20), 0);
        EXPECT_EQ(pieceAt(12), middle);
        EXPECT_EQ(pieceAt(4), above);
        break;
    }
    // Takes the old layer off before the next case builds its own.
    layer->removeFromParent();
  }
}

// Attr 21 marks the entrance, attr 41 the exit. The exit at cell 5 treats cell 17 as the cell
// above it, so the gap travels 5, 17, 9, 1 and ends with a new piece at the top of column 1.
TEST_F(FallingTest, APortalExitIsFilledFromItsEntranceWhichThenFillsFromAbove) {
  // Entrance at the bottom of column 1, exit at the top of column 5.
  build({{1, 1}, {9, 2}, {17, 3, 0, 0, 21}, {5, 4, 0, 0, 41}, {13, 5}});
  engine::Sprite* entrancePiece = pieceAt(17);
  engine::Sprite* abovePiece = pieceAt(9);
  emptyCell(5);
  release();

  tick();
  EXPECT_EQ(pieceAt(5), entrancePiece);
  EXPECT_EQ(layer->board.boardCells[5].code, 3);
  EXPECT_EQ(pieceAt(17), abovePiece);  // column 1 comes later in the same tick
  EXPECT_EQ(stateAt(9), 0);
  tick();
  EXPECT_EQ(stateAt(9), 1);
  tick();
  EXPECT_EQ(stateAt(1), 1);

  advance(1.5);
  EXPECT_EQ(entrancePiece->getPosition(), centreOf(5));
  EXPECT_FLOAT_EQ(entrancePiece->getScale(), 1);
}

TEST_F(FallingTest, AnEmptyEntranceWithNothingAboveGetsTheNewPieceFirstAndPassesItOn) {
  build({{1, 1, 0, 0, 21}, {13, 2, 0, 0, 41}, {21, 3}});
  emptyCell(1);
  emptyCell(13);
  release();

  tick();
  ASSERT_EQ(stateAt(1), 1);
  engine::Sprite* arrival = pieceAt(1);
  EXPECT_EQ(arrival->getPositionX(), centreOf(1).x + 2);
  // Column 5 is scanned before column 1, so the exit looked at the entrance while it was still
  // empty.
  EXPECT_EQ(stateAt(13), 0);
  tick();  // the new piece is still on its way into the entrance
  EXPECT_EQ(stateAt(13), 0);
  advance(0.6);
  tick();
  EXPECT_EQ(pieceAt(13), arrival);
  ASSERT_NE(pieceAt(1), nullptr);  // and the entrance takes the next new piece in the same tick
  EXPECT_NE(pieceAt(1), arrival);
}

TEST_F(FallingTest, OnABoardWithDropPointsNewPiecesEnterOnlyThere) {
  std::vector<CellSpec> cells = columnCells(2, 0, 4);
  // Ground 4 makes this cell a drop point in the middle of column 2; column 6 has none.
  cells[2].ground = 4;  // cell 18
  for (const CellSpec& cell : columnCells(6, 0, 1)) cells.push_back(cell);
  build(cells);
  ASSERT_EQ(layer->board.hasDropPoints, 1);
  engine::Sprite* aboveTheDropPoint = pieceAt(10);
  for (int cell : {18, 26, 34, 6}) emptyCell(cell);
  release();

  tick();
  ASSERT_EQ(stateAt(34), 1);
  // The piece sets off just above the drop point and goes straight to 34, the lowest empty cell
  // below it.
  EXPECT_EQ(pieceAt(34)->getPosition(), engine::Vec2(centreOf(18).x + 2, centreOf(18).y + 29));
  EXPECT_EQ(stateAt(26), 0);
  tick();
  EXPECT_EQ(stateAt(26), 1);
  tick();
  EXPECT_EQ(stateAt(18), 1);
  // A drop point cuts its column: the piece above it stays where it is. The top of column 6 stays
  // empty as well, as no piece can enter there.
  EXPECT_EQ(pieceAt(10), aboveTheDropPoint);
  EXPECT_EQ(tickUntilSettled(), 0);
  EXPECT_EQ(stateAt(6), 0);
}

TEST_F(FallingTest, TheBoardCountsAsSettledAfterAScanThatMovesNothing) {
  build(columnCells(0, 0, 1));
  emptyCell(8);
  tick();  // the board was settled: no scan
  EXPECT_EQ(stateAt(8), 0);

  release();
  layer->level.cutRunning = 1;
  tick();  // the blasts of a move are still running
  EXPECT_EQ(stateAt(8), 0);
  layer->end.levelOver = 1;
  tick();  // once the level is over the board refills whatever else holds it
  // The piece from cell 0 has dropped here, which leaves the top empty for the one further move
  // counted below.
  EXPECT_EQ(stateAt(8), 1);
  layer->end.levelOver = 0;
  layer->level.cutRunning = 0;

  EXPECT_EQ(tickUntilSettled(), 1);  // the new piece on top
  EXPECT_EQ(layer->gravity.specialsPending, 0);
  emptyCell(8);
  tick();
  EXPECT_EQ(stateAt(8), 0);
}

TEST_F(FallingTest, ASettledBoardGivesTheCreaturesTheirStepEveryOtherTimeAndTheRoadsTheirsWhenDue) {
  build(columnCells(0, 0, 1));
  layer->board.butterflyKind = 1;
  // Stops right after the scan that settles the board; the special step, if one is pending, comes
  // with the tick after that.
  auto settleAfterAMove = [&] {
    emptyCell(8);
    release();
    tickUntilSettled();
  };

  settleAfterAMove();
  EXPECT_EQ(layer->gravity.specialsPending, 1);
  tick();  // the first time the creatures are passed over, and allowed the next time
  EXPECT_EQ(layer->gravity.specialsPending, 0);
  EXPECT_EQ(layer->gravity.butterflyStepAllowed, 1);
  EXPECT_EQ(pendingTimer("ButterFlyColorSchedule"), nullptr);

  settleAfterAMove();
  tick();
  const engine::TimerInfo* creatures = pendingTimer("ButterFlyColorSchedule");
  ASSERT_NE(creatures, nullptr);
  EXPECT_FALSE(creatures->repeating);
  EXPECT_NEAR(creatures->untilNext, 0.3, 1e-6);
  EXPECT_EQ(layer->gravity.specialsPending, 0);
  tick();
  EXPECT_EQ(pendingTimer("RoadStartRollingSch"), nullptr);

  // With the butterflies gone, a pending step can only come from the roads.
  layer->board.butterflyKind = 0;
  layer->roads.roadsOnBoard = true;
  layer->roads.roadStepDue = 1;
  settleAfterAMove();
  EXPECT_EQ(layer->gravity.specialsPending, 1);
  tick();
  EXPECT_EQ(layer->roads.roadsRolling, 1);
  const engine::TimerInfo* roads = pendingTimer("RoadStartRollingSch");
  ASSERT_NE(roads, nullptr);
  EXPECT_NEAR(roads->untilNext, 0.3, 1e-6);

  // A road step already rolling is not asked for again.
  settleAfterAMove();
  EXPECT_EQ(layer->gravity.specialsPending, 0);
}

TEST_F(FallingTest, ABombKeepsItsCountdownAndAPieceItsParameterAsTheyFall) {
  // The middle piece has extra 3 and the bomb stands on top, so the first tick moves the parameter
  // and the second the countdown.
  build({{0, 91}, {8, -48, 0, 3}, {16, 1}});
  const int countdown = layer->bombs.bombCountdown[0];
  ASSERT_GT(countdown, 0);
  emptyCell(16);
  release();

  tick();
  EXPECT_EQ(layer->board.boardCells[16].code, -48);
  EXPECT_EQ(layer->board.boardCells[16].extra, 3);
  EXPECT_EQ(layer->board.boardCells[8].extra, 0);
  tick();
  EXPECT_EQ(layer->bombs.bombCountdown[8], countdown);
  // A cell without a bomb reads -1; the cell the bomb left must not keep the count.
  EXPECT_EQ(layer->bombs.bombCountdown[0], -1);
}

TEST_F(FallingTest, TheTickRunsEvery70MsAndEvery40MsOnceAContinueWasTaken) {
  for (bool afterContinue : {false, true}) {
    SCOPED_TRACE(afterContinue);
    build(columnCells(4, 0, 3));
    layer->armBlankCheck(false);
    advance(0.5);
    // A continue arms the tick again: the one timer only changes its pace.
    if (afterContinue) layer->armBlankCheck(true);
    int timers = 0;
    for (const engine::TimerInfo& each : director().getScheduler().pending(layer))
      timers += each.name == "Check_Blank_Data";
    EXPECT_EQ(timers, 1);
    const engine::TimerInfo* timer = pendingTimer("Check_Blank_Data");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->repeating);
    EXPECT_NEAR(timer->interval, afterContinue ? 0.04 : 0.07, 1e-6);

    // With the whole column empty, each tick brings in one new piece, so the times of the four
    // fills show the pace.
    for (int cell : {4, 12, 20, 28}) emptyCell(cell);
    release();
    std::vector<double> fills;
    auto filled = [&] {
      int count = 0;
      for (int cell : {4, 12, 20, 28}) count += stateAt(cell) == 1;
      return count;
    };
    // Four fills need about 0.3 s at the slower pace; the deadline ends the loop if they never
    // come.
    const double deadline = now() + 1;
    while (filled() < 4 && now() < deadline) {
      const int before = filled();
      frames(1);
      if (filled() > before) fills.push_back(now());
    }
    ASSERT_EQ(fills.size(), 4u);  // one cell per tick
    // Four fills have three gaps between them. The tolerance keeps the two paces apart: 0.04
    // reaches up to 0.052 and 0.07 down to 0.058.
    EXPECT_NEAR((fills.back() - fills.front()) / 3, afterContinue ? 0.04 : 0.07, 0.012);
    layer->removeFromParent();
  }
}

}  // namespace
