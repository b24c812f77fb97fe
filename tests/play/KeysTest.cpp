/*
 * Drives keys, the pieces of code 15, through the refill until they leave the board at an exit
 * cell. Most tests build a few cells, set the pending key count and column by hand or call the
 * layer's key methods directly, then compare the board cell, the sprite and the target counter.
 * ChooseTheKeyTag names the column for the next key, a tick drops the key in, and TheKeyIsDown
 * collects it once it rests on an exit. Collection empties the cell and raises keysFlying when a
 * key target exists, otherwise the piece only fades.
 */
#include <gtest/gtest.h>

#include "GravityFixture.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/board/BoardTags.h"

namespace {

using namespace play_testing;

// Column 3 holds cells in rows 6..8; keys leave the board at its bottom (cell 67).
class KeysTest : public GravityFixture {
 protected:
  static constexpr int kExit = 67;
  // Cells are numbered row * 8 + column, so 51, 59 and 67 are rows 6, 7 and 8 of column 3. The
  // last value, attr 2, makes 67 an exit. Passing exitCode 15 puts a key there at once, and
  // exitExtra 1 locks it.
  void buildColumn(int exitCode = 1, int exitExtra = 0) {
    build({{51, 1}, {59, 2}, {kExit, exitCode, 0, exitExtra, 2}});
  }
  // The skeletal animations on the layer playing that movement.
  std::vector<engine::Armature*> keyFlights() const {
    std::vector<engine::Armature*> found;
    for (engine::Node* child : layer->getChildren())
      if (auto* armature = dynamic_cast<engine::Armature*>(child);
          armature && armature->getArmatureName() == "RedMonsterAnimation")
        found.push_back(armature);
    return found;
  }
};

TEST_F(KeysTest, AKeyEntersThroughItsColumnLandsOnTheExitAndFliesToTheKeyTarget) {
  buildColumn();
  setTargets({15, 1});
  layer->gravity.keysToDrop = 1;
  layer->gravity.keyDropColumn = 3;
  // With the whole column empty, the new key is assigned to the lowest cell, 67, in a single tick.
  for (int cell : {51, 59, kExit}) emptyCell(cell);
  release();

  tick();
  // The reference keeps the sprite alive after the layer drops it, so its parent and opacity can
  // still be read at the end.
  engine::RefPtr<engine::Sprite> key(pieceAt(kExit));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(layer->board.boardCells[kExit].code, 15);
  EXPECT_FALSE(layer->board.fruitMap.contains(key.get()));
  EXPECT_NE(key->getChildByTag<engine::Armature>(PieceTag::KeyAnimation), nullptr);
  // The cell already owns the key although its sprite is still at the entry height, so board state
  // runs ahead of the picture during a fall.
  EXPECT_EQ(key->getPosition(), engine::Vec2(centreOf(kExit).x + 2, 681));
  EXPECT_EQ(key->getOpacity(), 255);
  EXPECT_EQ(layer->gravity.keysToDrop, 0);
  EXPECT_EQ(layer->gravity.keyDropColumn, -1);
  layer->level.cutRunning = 1;  // the move goes on; only the key's own hand-back ends it

  ASSERT_TRUE(advanceUntil(1, [&] { return !falling(key.get()); }));
  EXPECT_EQ(key->getParent(), nullptr);
  EXPECT_EQ(stateAt(kExit), 0);
  EXPECT_EQ(pieceAt(kExit), nullptr);
  EXPECT_EQ(layer->targets.keysFlying, 1);
  std::vector<engine::Armature*> flights = keyFlights();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0]->getPosition(), centreOf(kExit));
  EXPECT_EQ(flights[0]->getLocalZOrder(), 3);
  EXPECT_EQ(flights[0]->getAnimation()->getCurrentMovementIndex(), 1);
  const engine::TimerInfo* handBack = pendingTimer("Set_Drop_Flag");
  ASSERT_NE(handBack, nullptr);
  EXPECT_NEAR(handBack->untilNext, 1.5, 1.0 / 60);

  // 1.4 s and then 0.15 s more bracket the 1.5 s timer: the move is still running before it fires
  // and is over just after.
  advance(1.4);
  EXPECT_EQ(layer->level.cutRunning, 1);
  advance(0.15);
  EXPECT_EQ(layer->level.cutRunning, 0);
}

TEST_F(KeysTest, WithoutAKeyTargetTheKeyFadesAwayOnItsExit) {
  buildColumn(15);
  engine::RefPtr<engine::Sprite> key(pieceAt(kExit));
  layer->TheKeyIsDown(kExit);
  EXPECT_EQ(stateAt(kExit), 0);
  EXPECT_FALSE(layer->board.fruitMap.contains(key.get()));
  EXPECT_EQ(key->getTag(), -1);  // no longer found as the cell's piece
  EXPECT_EQ(layer->targets.keysFlying, 0);
  EXPECT_TRUE(keyFlights().empty());
  // The two waits bracket a fade of one second: at 0.99 s the piece is still on the layer, at 1.04
  // s it is gone.
  advance(0.99);
  EXPECT_EQ(key->getParent(), layer);
  advance(0.05);
  EXPECT_EQ(key->getParent(), nullptr);
  EXPECT_EQ(key->getOpacity(), 140);
  EXPECT_EQ(key->getPosition(), centreOf(kExit) - engine::Vec2(0, 30));
}

TEST_F(KeysTest, WithoutItsFlightAnimationTheKeyPieceItselfFliesSoTheKeyStillCounts) {
  buildColumn(15);
  setTargets({15, 1});
  engine::RefPtr<engine::Sprite> key(pieceAt(kExit));
  // Emptying the animation registry before the key lands leaves no skeleton to build the flight
  // from, so the sprite must stay on the layer.
  engine::ArmatureDataManager::instance().removeAll();
  layer->TheKeyIsDown(kExit);
  EXPECT_EQ(stateAt(kExit), 0);
  EXPECT_EQ(layer->targets.keysFlying, 1);
  EXPECT_EQ(key->getParent(), layer);
  EXPECT_EQ(key->getTag(), -1);
}

TEST_F(KeysTest, OnlyAnUnlockedKeyOnAnExitIsCollected) {
  struct Case {
    const char* what;
    int code;
    int extra;
    int attr;
    bool collected;
  };
  const Case cases[] = {
      {"a key on its exit", 15, 0, 2, true},
      {"a locked key", 15, 1, 2, false},
      {"a key off the exit", 15, 0, 0, false},
      {"a fruit on the exit", 1, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build({{59, 2}, {kExit, c.code, 0, c.extra, c.attr}});
    setTargets({15, 3});
    layer->TheKeyIsDown(kExit);
    EXPECT_EQ(stateAt(kExit), c.collected ? 0 : 1);
    EXPECT_EQ(layer->targets.keysFlying, c.collected ? 1 : 0);
    EXPECT_EQ(pendingTimer("Set_Drop_Flag") != nullptr, c.collected);
    // Each round builds its own layer, so the old one is removed before the next case.
    layer->removeFromParent();
  }
}

TEST_F(KeysTest, TheNextKeyEntersAboveAnExitWithNoKeyOnItsWay) {
  struct Case {
    const char* what;
    std::vector<CellSpec> cells;
    int column;
  };
  // The expected column is cell % 8, for example 70 % 8 = 6, and -1 means that no exit can take a
  // key.
  const Case cases[] = {
      {"the one exit", {{51, 1}, {59, 2}, {kExit, 3, 0, 0, 2}}, 3},
      {"a key already above it", {{51, 15}, {59, 2}, {kExit, 3, 0, 0, 2}}, -1},
      {"a key above it past a hole", {{51, 15}, {kExit, 3, 0, 0, 2}}, -1},
      {"the other exit", {{51, 15}, {59, 2}, {kExit, 3, 0, 0, 2}, {62, 1}, {70, 2, 0, 0, 2}}, 6},
      // The exit at the bottom of column 6 is fed through the portal whose entrance is in column 1.
      {"the entrance of a portal above the exit", {{9, 1, 0, 0, 21}, {62, 2, 0, 0, 41}, {70, 3, 0, 0, 2}}, 1},
      {"no exit", {{59, 2}, {kExit, 3}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.cells);
    EXPECT_EQ(layer->ChooseTheKeyTag(), c.column);
    layer->removeFromParent();
  }
}

TEST_F(KeysTest, ChoosingTheNextColumnCollectsAKeyThatHasLandedOnAnExitButNotOneStillFalling) {
  buildColumn(15);
  setTargets({15, 2});
  // Choosing a column also collects the key resting on 67. That frees the exit, so column 3 is
  // offered again in the same call.
  EXPECT_EQ(layer->ChooseTheKeyTag(), 3);
  EXPECT_EQ(stateAt(kExit), 0);
  EXPECT_EQ(layer->targets.keysFlying, 1);

  // A second key comes straight down onto the exit while a third is still to come.
  emptyCell(59);
  // Cell 67 was emptied by the collection above, so clearing 59 and 51 opens the full column.
  emptyCell(51);
  layer->gravity.keysToDrop = 2;
  layer->gravity.keyDropColumn = 3;
  release();
  tick();
  engine::RefPtr<engine::Sprite> key(pieceAt(kExit));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->getParent(), layer);
  EXPECT_TRUE(falling(key.get()));
  // One of the two keys has entered. The column stays 3 because another key is due, and the
  // falling one is left uncollected until it lands.
  EXPECT_EQ(layer->gravity.keysToDrop, 1);
  EXPECT_EQ(layer->gravity.keyDropColumn, 3);
  ASSERT_TRUE(advanceUntil(1, [&] { return !falling(key.get()); }));
  EXPECT_EQ(key->getParent(), nullptr);
  EXPECT_EQ(layer->targets.keysFlying, 2);
}

TEST_F(KeysTest, OnABoardWithDropPointsAKeyEntersOnlyBelowTheLastDropPointAboveItsExit) {
  std::vector<CellSpec> cells = columnCells(2, 0, 4);
  // The list starts at row 0, so the index is the row: entry 2 is 2 * 8 + 2 = 18. Ground 4 marks
  // the drop point.
  cells[2].ground = 4;  // cell 18
  cells[4].attr = 2;    // cell 34, the exit
  for (int destination : {26, 18}) {
    SCOPED_TRACE(destination);
    build(cells);
    emptyCell(destination);
    layer->gravity.keysToDrop = 1;
    layer->gravity.keyDropColumn = 2;
    layer->CreateNewFruit(destination, 18);
    // Cell 26 lies one row under the drop point and receives the key. Cell 18 is the drop point
    // itself and gets another piece, although a key is due in both rounds.
    EXPECT_EQ(layer->board.boardCells[destination].code == 15, destination == 26);
    layer->removeFromParent();
  }
}

}  // namespace
