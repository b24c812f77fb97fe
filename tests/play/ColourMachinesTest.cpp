/*
 * Checks how a colour machine on the board collects fruits of its colour, then blasts a line of
 * cells and leaves. Boards are dealt through playWithFill, which also sets how many fruits a
 * machine needs, and a machine is fed either by dragging a real chain or by calling arrive, which
 * skips the flight. Results are read from the live scene: the machine's counters, its bar, the
 * marker children and fruitMap. The blasts and the departure take many frames, so time has to be
 * advanced before they are checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PlayFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Ref.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"
#include "support/LogCapture.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;

class ColourMachinesTest : public PlayFixture {
 protected:
  BlastPlayingScene* playWithFill(const std::vector<std::string>& rows, int fill, int levelIndex = 0) {
    Record record = level(board(rows), "2,30");
    record.emplace_back("ColorMachine", std::to_string(fill));
    return play(record, 1, levelIndex);
  }
  // Gives -1 when the piece has no progress bar under the Effect tag, so a missing bar can't be
  // mistaken for an empty one at 0.
  float fillShown(int cell) const {
    auto* bar = dynamic_cast<engine::ProgressTimer*>(piece(cell)->getChildByTag(PieceTag::Effect));
    return bar ? bar->getPercentage() : -1;
  }
  // A fruit of colour arrives in its machine.
  void arrive(int colour) {
    engine::Node* fruit = engine::Sprite::create("Fruit1.png");
    // The colour travels in the tag: colour 1 becomes IntoMachine + 1. It has to be set before
    // ColorMachineUpdate, which receives nothing but the node.
    layer->addChild(fruit, 3, BoardTag::IntoMachine + colour);
    layer->ColorMachineUpdate(fruit);
  }
  std::set<int> marked() const {
    std::set<int> cells;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (piece(cell) && piece(cell)->getChildByTag(PieceTag::MachineMarker)) cells.insert(cell);
    return cells;
  }
};

const char* kOdd = "2 3 2 3 2 3 2 3";
const char* kEven = "3 2 3 2 3 2 3 2";

TEST_F(ColourMachinesTest, FruitsOfItsColourFillAMachineThatThenFiresUpItsColumnAndFliesOff) {
  // A red machine at 44 facing up, the red chain 32, 33, 34 beside it.
  ASSERT_TRUE(playWithFill({kOdd, kEven, kOdd, kEven, "1 1 1 2 3 2 3 2", "3 2 3 2 -31 2 3 2"}, 3));
  // The references keep the machine and the blasted sprites alive once the board drops them, so
  // their parent, position and address can still be read below.
  const engine::RefPtr<engine::Node> machine = piece(44);
  std::map<int, engine::RefPtr<engine::Sprite>> column;
  for (int cell : {36, 28, 20, 12, 4}) column[cell] = layer->board.boardCells[cell].sprite;

  dragCells({32, 33, 34});
  // Each fruit flies into the machine instead of to a target; the bar grows with each arrival.
  ASSERT_TRUE(advanceUntil(2, [this] { return layer->machines.colourMachines[1].count == 1; }));
  EXPECT_NE(layer->getChildByTag(BoardTag::IntoMachine + 1), nullptr);
  EXPECT_NE(machine->getChildByTag(PieceTag::MachineFill), nullptr);
  ASSERT_TRUE(advanceUntil(1, [this] { return layer->machines.colourMachines[1].count == 2; }));
  EXPECT_GT(fillShown(44), 0);
  // Two of three fruits make about 66.7 percent, so 67 is the ceiling whether or not the bar has
  // finished growing.
  EXPECT_LT(fillShown(44), 67);
  ASSERT_TRUE(advanceUntil(1, [&] { return machine->getActionByTag(ActionTag::MachineFiring) != nullptr; }));
  EXPECT_EQ(layer->targets.targetLeft[0], 30);

  // Full: the cells above it are marked and blasted, and it takes no more fruit.
  EXPECT_EQ(marked(), (std::set<int>{36, 28, 20, 12, 4}));
  EXPECT_EQ(layer->machines.colourMachines[1].needed, 0);
  EXPECT_EQ(layer->level.cutRunning, 1);
  advance(1.0);
  EXPECT_FLOAT_EQ(fillShown(44), 100);
  for (const auto& [cell, sprite] : column) EXPECT_FALSE(layer->board.fruitMap.contains(sprite.get())) << cell;

  // It leaves through the top of the screen and its cell is refilled.
  ASSERT_TRUE(advanceUntil(3, [&] { return machine->getParent() == nullptr; }));
  EXPECT_GT(machine->getPositionY(), layer->level.visibleSize.height);
  // The refill's colour is left open; it is enough that the cell no longer holds the machine.
  EXPECT_NE(layer->board.boardCells[44].code, -31);
  EXPECT_EQ(layer->level.cutRunning, 0);
}

TEST_F(ColourMachinesTest, AFullMachineBlastsUpToNineCellsInItsWayAndNoFurther) {
  struct Case {
    const char* what;
    int cell;
    const char* machine;  // code/attr/ground/extra
    std::set<int> reached;
  };
  // The last number gives the direction: 2 down, 3 left, 4 right, and up when it is absent. A
  // blast stops at the board's edge: from 13 it reaches 14 and 15, and doesn't run on into 16 in
  // the next row.
  const Case cases[] = {
      {"up from the top row", 3, "-31", {}},
      {"right from column 5", 13, "-31/0/0/4", {14, 15}},
      {"left from column 2", 10, "-31/0/0/3", {9, 8}},
      {"down from row 3", 27, "-31/0/0/2", {35, 43, 51, 59, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows;
    for (int row = 0; row < BoardRows; ++row) {
      std::string cells;
      for (int column = 0; column < BoardColumns; ++column) {
        const int cell = row * BoardColumns + column;
        // Twos and threes alternate like a chessboard, so no fruit of the machine's colour 1 is
        // dealt.
        cells += (cell == c.cell ? std::string(c.machine) : std::to_string(2 + (row + column) % 2)) + " ";
      }
      rows.push_back(cells);
    }
    ASSERT_TRUE(playWithFill(rows, 2));
    arrive(1);
    EXPECT_TRUE(marked().empty());
    // The second of two fruits fills the machine, and the markers are there as soon as the call
    // returns, before any frame runs.
    arrive(1);
    EXPECT_EQ(marked(), c.reached);
    EXPECT_TRUE(advanceUntil(5, [&] { return layer->board.boardCells[c.cell].code != -31; }));
  }
}

TEST_F(ColourMachinesTest, APieceStillFallingAndEveryOneAfterItWaitLonger) {
  ASSERT_TRUE(playWithFill({kOdd, kEven, kOdd, kEven, kOdd, kEven, kOdd, kEven, "2 3 2 3 -31 3 2 3"}, 1));
  std::map<int, engine::RefPtr<engine::Sprite>> held;
  for (int cell : {60, 52, 44}) held[cell] = layer->board.boardCells[cell].sprite;
  // Repeats without end, so the piece at 52 counts as falling whenever the blast looks at it.
  auto* falling = engine::RepeatForever::create(engine::DelayTime::create(1));
  falling->setTag(ActionTag::Falling);
  held[52]->runAction(falling);

  arrive(1);
  std::map<int, double> times;
  const double start = now();
  while (now() - start < 1.2) {
    frames(1);
    for (const auto& [cell, sprite] : held)
      if (!times.count(cell) && !layer->board.fruitMap.contains(sprite.get())) times[cell] = now() - start;
  }
  // Each cell away from the machine adds 0.12 s to a base of 0.3 s. The falling piece at 52 raises
  // the base to 0.6 s, and 44 behind it keeps that base, giving 0.42, 0.84 and 0.96 s.
  EXPECT_NEAR(times[60], 0.3 + 0.12, 2 * kFrame);
  EXPECT_NEAR(times[52], 0.6 + 0.24, 2 * kFrame);
  EXPECT_NEAR(times[44], 0.6 + 0.36, 2 * kFrame);
}

TEST_F(ColourMachinesTest, ASecondMachineOfOneColourIsLeftOutOfTheBoard) {
  testing_support::LogCapture log;
  ASSERT_TRUE(playWithFill({"-32 2 3 -32 2 3", kEven}, 5));
  // Code -32 belongs to entry 2, as -31 does to entry 1. The machine dealt first, at cell 0, keeps
  // the entry, and the one at cell 3 is replaced.
  EXPECT_EQ(layer->machines.colourMachines[2].cell, 0);
  EXPECT_EQ(layer->machines.colourMachines[2].needed, 5);
  EXPECT_EQ(layer->board.boardCells[0].code, -32);
  EXPECT_NE(layer->board.boardCells[3].code, -32);
  EXPECT_EQ(log.count("second machine"), 1u);
}

}  // namespace
}  // namespace play_testing
