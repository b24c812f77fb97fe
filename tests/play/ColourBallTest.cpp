/*
 * Follows a colour ball from the chain that contains it to the refilled board, for one ball and
 * for two. The sequence runs in timed steps: neighbours are recoloured, rays strike the pieces of
 * the colour, the pieces are blasted one by one, and SetColorballOver and SetStartDrop give the
 * board back. The tests find their place in it by waiting for a sound or for a scheduled name, and
 * then compare the delays still to come with the number of rays or blasts. Other tests call single
 * steps directly on a prepared layer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;

class ColourBallTest : public PlayFixture {
 protected:
  // Reads the colour from the fruit map and not from the board cell, because the two differ for a
  // while during recolouring. Gives 0 when the cell holds no sprite or the map does not know it.
  int colourOf(int cell) const {
    auto* sprite = dynamic_cast<engine::Sprite*>(piece(cell));
    const FruitData* data = sprite ? layer->board.fruitMap.find(sprite) : nullptr;
    return data ? data->code : 0;
  }
  // A ray carries the number of the cell it strikes in its tag, so it can be looked up by its
  // target.
  engine::Armature* rayTo(int cell) const {
    return layer->getChildByTag<engine::Armature>(BoardTag::ColourBallRay + cell);
  }
  int rayCount() const {
    int rays = 0;
    for (int cell = 0; cell < BoardCellCount; ++cell) rays += rayTo(cell) ? 1 : 0;
    return rays;
  }
  // Counts all plays so far, so it returns at once if the sound has already been heard often
  // enough.
  bool waitForSound(const std::string& file, int times = 1, double seconds = 5) {
    return advanceUntil(seconds, [&] { return effectCount(file) >= times; });
  }
  // The pieces on the board now, to tell later how many of them are still there.
  std::vector<engine::RefPtr<engine::Node>> piecesNow() const {
    // Holds references, not bare pointers. A blasted piece then stays in memory, and a new piece
    // cannot get its address and be mistaken for it.
    std::vector<engine::RefPtr<engine::Node>> pieces;
    for (const BoardCell& cell : layer->board.boardCells)
      if (cell.sprite) pieces.emplace_back(cell.sprite);
    return pieces;
  }
  // Compares by identity, so a piece that fell to another cell still counts and a new one of the
  // same colour does not.
  int stillOnBoard(const std::vector<engine::RefPtr<engine::Node>>& pieces) const {
    int count = 0;
    for (const auto& node : pieces)
      for (const BoardCell& cell : layer->board.boardCells) count += cell.sprite == node.get() ? 1 : 0;
    return count;
  }
  bool boardFull(int cells) const {
    for (int cell = 0; cell < cells; ++cell)
      if (layer->board.boardCells[cell].state != 1) return false;
    return true;
  }
};

TEST_F(ColourBallTest, ABallInAChainRecoloursItsNeighboursStrikesItsColourAndHandsTheBoardBack) {
  // The ball is at cell 9 between two fruits of colour 1. The six other neighbours have colour 2,
  // and more fruits of colour 1 wait out of its reach at cells 6, 12 and 23.
  ASSERT_TRUE(play(level(board({"2 2 2 3 3 3 1 3", "1 13 1 3 1 3 3 3", "2 2 2 3 3 3 3 1"}))));
  dragCells({8, 9, 10});

  ASSERT_TRUE(waitForSound("Music/lighting_start.mp3"));
  // The fruits around the ball take the chain's colour at once and show it one after another.
  EXPECT_EQ(colourOf(17), 1);
  // The fruit map already says 1 while the board still says 2. The board code follows only when
  // the piece shows its new picture.
  EXPECT_EQ(layer->board.boardCells[17].code, 2);
  // Cell 3 is two columns away from the ball and keeps its colour.
  EXPECT_EQ(colourOf(3), 3);
  advance(0.5);
  auto* below = dynamic_cast<engine::Sprite*>(piece(17));
  EXPECT_EQ(below->getPictureName(), "Fruit1.png");
  EXPECT_NE(below->getChildByTag(PieceTag::BallGrid), nullptr);
  EXPECT_EQ(layer->board.boardCells[17].code, 1);

  // A loss pending when the lightning starts is looked at again once it has landed.
  layer->end.endHandled = 1;
  // Armed by hand to stand for the pending loss. Once the lightning runs it must be gone, with
  // CheckTargetOver scheduled in its place, 2 s after LightBowType.
  layer->armOnce("MovesZeroToOver", &BlastPlayingScene::MovesZeroToOver, 5);
  ASSERT_TRUE(waitForSound("Music/lighting_run.mp3"));
  std::set<int> struck;
  for (int cell = 0; cell < 24; ++cell) {
    SCOPED_TRACE(cell);
    if (colourOf(cell) == 1) struck.insert(cell);
    EXPECT_EQ(rayTo(cell) != nullptr, colourOf(cell) == 1);
  }
  // These three were not touched by the recolouring, so they prove that the colour is struck over
  // the whole board.
  EXPECT_TRUE(struck.count(6) && struck.count(12) && struck.count(23));
  const int rays = rayCount();
  // Every ray adds 0.06 s. Eleven rays, for example, make 0.4 + 0.66 = 1.06 s.
  EXPECT_NEAR(dueIn("LightBowType"), 0.4 + 0.06 * rays, kFrame);
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));
  EXPECT_NEAR(dueIn("CheckTargetOver"), 2.4 + 0.06 * rays, kFrame);

  struct Ray {
    int cell;
    float rotation;
    const char* name;
    float scaleX;
  };
  // Cell 12 is three columns from the ball, 3 * 58 = 174 points, and stretches the long ray. The
  // direct neighbours are 58 points away and use the short one. Rotation runs clockwise from the
  // right, so the cell below has 90 and the one above -90.
  const Ray expected[] = {{12, 0, "long", 174.0f / 256}, {8, -180, "short", 58.0f / 124},
                          {1, -90, "short", 58.0f / 124}, {17, 90, "short", 58.0f / 124}};
  for (const Ray& ray : expected) {
    SCOPED_TRACE(ray.cell);
    engine::Armature* node = rayTo(ray.cell);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getRotation(), ray.rotation, 0.01);
    EXPECT_EQ(node->getName(), ray.name);
    EXPECT_NEAR(node->getScaleX(), ray.scaleX, 0.001);
  }

  ASSERT_TRUE(waitForSound("Music/lighting_super.mp3"));
  // Must be taken before the first blast, since the check after it subtracts the blasted pieces
  // from this list.
  const std::vector<engine::RefPtr<engine::Node>> before = piecesNow();
  // Every struck piece and the ball itself, one every 0.02 s.
  const int blasted = static_cast<int>(struck.size()) + 1;
  EXPECT_NEAR(dueIn("SetColorballOver"), 0.4 + 0.02 * blasted, kFrame);
  EXPECT_NEAR(dueIn("SetStartDrop"), 0.6 + 0.02 * blasted, kFrame);
  // The extra 0.05 s lets the last blast of the series happen before the pieces are counted.
  advance(0.02 * blasted + 0.05);
  EXPECT_EQ(stillOnBoard(before), static_cast<int>(before.size()) - blasted);
  EXPECT_EQ(layer->board.boardCells[9].code, 0);

  ASSERT_TRUE(advanceUntil(1, [&] { return !layer->isScheduled("SetStartDrop"); }));
  EXPECT_EQ(layer->colourBall.ballsInAction, 0);
  EXPECT_EQ(layer->colourBall.firstBallCell, -1);
  EXPECT_EQ(layer->level.cutRunning, 0);
  EXPECT_TRUE(advanceUntil(3, [&] { return boardFull(24); }));
}

TEST_F(ColourBallTest, RecolouringStaysOnTheBoardAndLeavesOneEggLevelsAlone) {
  struct Case {
    const char* what;
    bool oneEggKind;
    std::set<int> recoloured;
  };
  // The ball on column 0 of row 1: its left-hand neighbours would wrap to column 7.
  const Case cases[] = {{"column 0", false, {0, 1, 9, 16, 17}}, {"one kind of egg", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record = level(board({"2 2 2 2 2 2 2 2", "13 2 2 2 2 2 2 2", "2 2 2 2 2 2 2 2"}));
    if (c.oneEggKind) record.push_back({"Generate", "1,10"});
    ASSERT_TRUE(play(record));
    // No chain is drawn here, so the colour is given by hand. No piece starts with 4, so each 4
    // found later was recoloured.
    layer->colourBall.colourBallColour = 4;
    layer->ColorToSameType(piece(8));
    // The pieces change one after another, and the board codes can be compared only when the last
    // one is done.
    advance(1.2);
    for (int cell = 0; cell < 24; ++cell) {
      if (cell == 8) continue;
      SCOPED_TRACE(cell);
      const bool expected = c.recoloured.count(cell) == 1;
      EXPECT_EQ(colourOf(cell) == 4, expected);
      EXPECT_EQ(layer->board.boardCells[cell].code == 4, expected);
    }
  }
}

TEST_F(ColourBallTest, ARecolouredPieceIsFoundByItsCellOnTheBoard) {
  ASSERT_TRUE(play(level(board({"2 2 2 2"}))));
  layer->colourBall.colourBallColour = 3;
  // A piece whose tag names another cell still recolours its own.
  piece(2)->setTag(0);
  layer->ColorChangeSameType(layer->board.boardCells[2].sprite);
  EXPECT_EQ(layer->board.boardCells[2].code, 3);
  EXPECT_EQ(layer->board.boardCells[0].code, 2);
  // A piece no longer on the board recolours nothing.
  engine::RefPtr<engine::Sprite> gone(layer->board.boardCells[1].sprite);
  layer->board.boardCells[1] = {};
  layer->ColorChangeSameType(gone.get());
  for (int cell : {0, 3}) EXPECT_EQ(layer->board.boardCells[cell].code, 2);
}

TEST_F(ColourBallTest, TwoBallsInAChain) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> chain;
    int flyer;
    int partner;
    bool wholeBoard;  // neighbours clear the board, else every fruit colour is struck
  };
  const std::vector<std::string> fullBoard = {
      "2 3 4 2 3 4 2 3", "1 13 13 1 2 3 4 2", "3 4 2 3 4 2 3 4", "4 2 3 4 2 3 4 2", "2 3 4 2 3 4 2 3",
      "3 4 2 3 4 2 3 4", "4 2 3 4 2 3 4 2", "2 3 4 2 3 4 2 3", "3 4 2 3 4 2 3 4"};
  std::vector<std::string> farApart = fullBoard;
  // Two fruits now separate the balls, which moves the second one from cell 10 to cell 12.
  farApart[1] = "1 13 1 1 13 1 4 2";
  const Case cases[] = {{"side by side", fullBoard, {8, 9, 10, 11}, 9, 10, true},
                        {"far apart", farApart, {8, 9, 10, 11, 12, 13}, 9, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows), "1,50", 20)));
    // The reference keeps the first ball readable after it has left the layer, which is how the
    // end of its flight is noticed.
    engine::RefPtr<engine::Node> flyer(piece(c.flyer));
    dragCells(c.chain);
    // The first ball flies into the second, which grows for it.
    ASSERT_TRUE(advanceUntil(3, [&] { return flyer->getParent() == nullptr; }));
    // An offset of 100 marks balls that lay side by side: 110 for partner 10, but plain 12 for the
    // pair that was apart.
    EXPECT_EQ(layer->colourBall.secondBallCell, c.wholeBoard ? c.partner + 100 : c.partner);
    EXPECT_EQ(layer->board.boardCells[c.flyer].sprite, nullptr);
    EXPECT_NEAR(piece(c.partner)->getScale(), 1.3f, 0.001);

    if (c.wholeBoard) {
      ASSERT_TRUE(advanceUntil(3, [&] { return layer->isScheduled("SetColorballOver"); }));
      // Outwards from the partner both ways: at most 11 cells down to 0, 61 from 11 up.
      EXPECT_EQ(rayCount(), 0);
      // Cells 11 to 71 are 61 steps, the longer of the two ways, so it sets the time: 0.4 + 1.83 =
      // 2.23 s.
      EXPECT_NEAR(dueIn("SetColorballOver"), 0.4 + 0.03 * 61, kFrame);
      EXPECT_NEAR(dueIn("SetStartDrop"), 1.0 + 0.03 * 61, kFrame);
    } else {
      ASSERT_TRUE(waitForSound("Music/lighting_run.mp3"));
      EXPECT_GT(rayCount(), 56);
      // So many blasts make the turn end wait a little longer.
      ASSERT_TRUE(advanceUntil(6, [&] { return layer->isScheduled("SetColorballOver"); }));
      // A single ball leaves 0.2 s between the two steps.
      EXPECT_NEAR(dueIn("SetStartDrop") - dueIn("SetColorballOver"), 0.3, kFrame);
    }
    const std::vector<engine::RefPtr<engine::Node>> before = piecesNow();
    // Waits one frame longer than the delay so that SetColorballOver has surely run.
    advance(dueIn("SetColorballOver") + kFrame);
    EXPECT_EQ(stillOnBoard(before), 0);
    EXPECT_EQ(layer->colourBall.secondBallCell, -1);
    EXPECT_EQ(layer->colourBall.ballsInAction, 0);
    EXPECT_TRUE(advanceUntil(6, [&] { return boardFull(72); }));
  }
}

TEST_F(ColourBallTest, TheSequenceEndsThePairAlwaysAndFreesTheBoardUnlessASettledStepWaits) {
  struct Case {
    const char* what;
    const char* pending;  // a settled-board step still on its way
    bool roads;
    int butterflyKind;
    int settledAfter;
  };
  const Case cases[] = {{"nothing waits", nullptr, false, 0, 0},
                        {"a road step", "RoadStartRollingSch", true, 0, 1},
                        {"the pests' step", "ButterFlyColorSchedule", false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board({"1 1 1 2"}))));
    layer->roads.roadsOnBoard = c.roads;
    layer->board.butterflyKind = c.butterflyKind;
    // The callback does nothing, as only the scheduled name matters. The delay of 5 s keeps it
    // pending throughout the check.
    if (c.pending) layer->scheduleOnce(c.pending, [](float) {}, 5);
    // None of these values is -1, so the two cells can read -1 below only because SetColorballOver
    // reset them.
    layer->colourBall = {1, 2, 0, 3, 104};
    layer->gravity.boardSettled = 1;
    layer->SetColorballOver(0);
    EXPECT_EQ(layer->colourBall.ballsInAction, 0);
    EXPECT_EQ(layer->colourBall.firstBallCell, -1);
    EXPECT_EQ(layer->colourBall.secondBallCell, -1);
    // The pair's own state is cleared in all three cases, but the settled flag stays 1 while a
    // road or butterfly step is still scheduled.
    EXPECT_EQ(layer->gravity.boardSettled, c.settledAfter);
  }
}

}  // namespace
}  // namespace play_testing
