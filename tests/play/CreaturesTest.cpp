/*
 * Checks the chameleons and pests that act between moves: recolouring, climbing, escaping at the
 * top and coming out of an entrance. CreaturesTest builds small boards and calls
 * ColorChangeTheCube or ChooseTheButterFlyTag directly, then advances time until the motion is
 * over. PestLevelTest instead plays a whole level by dragging chains, so the same steps are
 * reached through real moves. Board cells, fruitMap and node tags all describe the same pieces,
 * and the tests check that they stay in agreement.
 */
#include <gtest/gtest.h>

#include "GravityFixture.h"
#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"
#include "play/scene/LevelSceneTags.h"

namespace play_testing {
namespace {

constexpr int kEntrance = 2;  // CellAttr of an exit marker, where pests come out

class CreaturesTest : public GravityFixture {
 protected:
  int armaturesNamed(const std::string& name) const {
    int count = 0;
    for (const engine::Node* child : layer->getChildren())
      if (auto* armature = dynamic_cast<const engine::Armature*>(child); armature && armature->getArmatureName() == name)
        ++count;
    return count;
  }
};

TEST_F(CreaturesTest, AChameleonTakesAnotherColourOfTheLevelAndFadesBackIn) {
  build({{0, 1}, {1, 2}, {2, 3}, {10, 42}});
  ASSERT_EQ(layer->board.levelColourCount, 3);
  engine::Sprite* chameleon = pieceAt(10);
  // The first draw is the chameleon's own colour, so it draws again.
  script({1, 0});
  layer->ColorChangeTheCube();
  EXPECT_EQ(layer->board.boardCells[10].code, 41);
  EXPECT_EQ(layer->board.fruitMap.find(chameleon)->code, 41);
  EXPECT_EQ(picture(chameleon), "Chameleon_1.png");
  // The new code and picture are set at once while the sprite is invisible; only the fade takes
  // time.
  EXPECT_EQ(chameleon->getOpacity(), 0);
  EXPECT_EQ(armaturesNamed("ColorChangeAni"), 2);
  advance(0.8);
  EXPECT_EQ(chameleon->getOpacity(), 255);
  EXPECT_EQ(armaturesNamed("ColorChangeAni"), 0);
}

// A pest in column 0 over what the case puts above it; column 7 holds fruit.
TEST_F(CreaturesTest, APestEscapesAtTheTopSwapsWithTheNearestPieceAboveOrStaysUnderABlocker) {
  enum Outcome { Escapes, Swaps, Stays };
  struct Case {
    const char* what;
    int pest;
    std::vector<CellSpec> above;
    Outcome outcome;
    int to = -1;
  };
  // Holes let a pest out only from the top three rows: at 16 it escapes past 8 and 0, but at 24 it
  // stays although 16, 8 and 0 are all empty. With a piece above, the nearer one is taken, so 24
  // swaps with 16 and not with 8.
  const Case cases[] = {
      {"in the top row", 0, {}, Escapes},
      {"in row 1 under a hole", 8, {}, Escapes},
      {"in row 2 under two holes", 16, {}, Escapes},
      {"in row 2 under a hole and a fruit", 16, {{0, 1}}, Swaps, 0},
      {"in row 3 under a fruit", 24, {{16, 1}, {8, 1}}, Swaps, 16},
      {"in row 3 under a hole and a fruit", 24, {{8, 2}}, Swaps, 8},
      {"in row 3 with three holes above", 24, {}, Stays},
      {"under honey", 24, {{16, -10}}, Stays},
      {"under a locked fruit", 24, {{16, 7}}, Stays},
      {"under ore", 24, {{16, -18}}, Stays},
      {"under another pest", 24, {{16, 53}, {8, 1}}, Stays},
      {"under a boom box", 24, {{8, 16}, {9, 17}, {16, 18}, {17, 19}}, Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CellSpec> cells = c.above;
    cells.push_back({c.pest, 52});
    for (const CellSpec& fruit : columnCells(7, 0, 3, 3)) cells.push_back(fruit);
    build(cells);
    const engine::RefPtr<engine::Sprite> pest(pieceAt(c.pest));  // read after it has gone
    // Taken before the step, because after a swap the same lookup would return the pest.
    engine::Sprite* other = c.to >= 0 ? pieceAt(c.to) : nullptr;
    const engine::Vec2 from = centreOf(c.pest);
    layer->ColorChangeTheCube();
    advance(0.45);
    switch (c.outcome) {
      case Escapes:
        EXPECT_EQ(pest->getParent(), nullptr);
        EXPECT_EQ(stateAt(c.pest), 0);
        EXPECT_EQ(layer->end.endHandled, 1);
        break;
      case Swaps:
        EXPECT_EQ(pieceAt(c.to), pest.get());
        // The tag is the cell's number, so both pieces must exchange tags as well as places.
        EXPECT_EQ(pest->getTag(), c.to);
        EXPECT_EQ(pest->getPosition(), centreOf(c.to));
        EXPECT_EQ(layer->board.boardCells[c.to].code, 52);
        EXPECT_EQ(pieceAt(c.pest), other);
        EXPECT_EQ(other->getTag(), c.pest);
        EXPECT_EQ(other->getPosition(), from);
        break;
      case Stays:
        EXPECT_EQ(pieceAt(c.pest), pest.get());
        EXPECT_EQ(pest->getPosition(), from);
        EXPECT_EQ(layer->end.endHandled, 0);
        break;
    }
    // Takes this case's scene away before the next case builds its own.
    layer->removeFromParent();
  }
}

TEST_F(CreaturesTest, ASwapTakesTheBombCounterAndThePiecesParameterAlong) {
  // Two swaps run in one step: the pest at 24 with the bomb at 16, and the pest at 25 with the
  // piece at 17, whose extra value is 3.
  build({{16, 91}, {24, 52}, {17, -48, 0, 3}, {25, 53}, {7, 3}});
  const int countdown = layer->bombs.bombCountdown[16];
  // A countdown of -1 means no bomb, so without this check two cells lacking a bomb could be
  // compared.
  ASSERT_GT(countdown, 0);
  layer->ColorChangeTheCube();
  advance(0.45);
  EXPECT_EQ(layer->bombs.bombCountdown[24], countdown);
  // The cells the pests moved into must lose the old values, or the pest at 16 would carry a
  // bomb's countdown.
  EXPECT_EQ(layer->bombs.bombCountdown[16], -1);
  EXPECT_EQ(layer->board.boardCells[25].code, -48);
  EXPECT_EQ(layer->board.boardCells[25].extra, 3);
  EXPECT_EQ(layer->board.boardCells[17].extra, 0);
}

TEST_F(CreaturesTest, TwoPestsEscapingInOneStepLoseTheLevelOnce) {
  build({{0, 51}, {1, 52}, {7, 3}});
  // GlobalData keeps its value between tests, so it is cleared to make sure the 1 read below was
  // set by this escape.
  GlobalData::instance().SetFailType(0);
  layer->ColorChangeTheCube();
  advance(0.3);
  EXPECT_EQ(layer->end.endHandled, 1);
  EXPECT_EQ(layer->pests.pestsToSpawn, 1);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(GlobalData::instance().GetFailType(), 1);
  const engine::TimerInfo* offer = pendingTimer("MovesZeroToOver");
  ASSERT_NE(offer, nullptr);
  // 0.3 s have passed, so 0.2 + 1 - 0.3 leaves 0.9 s.
  EXPECT_NEAR(offer->untilNext, 0.9, 0.05);  // the escape took 0.2 s, the offer follows 1 s later
}

TEST_F(CreaturesTest, APestComesOutOfAnEntranceOnlyWhereNoPestStandsAboveItAndTheLevelHasAColour) {
  struct Case {
    const char* what;
    std::vector<CellSpec> cells;
    bool spawns;
  };
  // The piece on the entrance doesn't matter, since even a bomb is replaced. A pest at 24, two
  // rows above the entrance at 40, holds the new one back, and so does a board without any fruit
  // colour.
  const Case cases[] = {
      {"an entrance with a bomb on it", {{40, 91, 0, 0, kEntrance}, {7, 3}}, true},
      {"a pest two cells above the entrance", {{40, 1, 0, 0, kEntrance}, {24, 53}, {7, 3}}, false},
      {"no entrance", {{40, 1}, {7, 3}}, false},
      {"an entrance in row 1", {{8, 1, 0, 0, kEntrance}, {7, 3}}, false},
      {"no fruit colour on the board", {{40, 14, 0, 0, kEntrance}, {7, 14}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.cells);
    layer->pests.pestsToSpawn = 1;
    const int entrance = c.cells.front().cell;
    const engine::RefPtr<engine::Sprite> old(pieceAt(entrance));  // read after it has gone
    // The chosen cell is returned at once, with 0 for none, but the piece on it is replaced only
    // when the pest has arrived.
    const int cell = layer->ChooseTheButterFlyTag();
    advance(0.2);
    if (c.spawns) {
      EXPECT_EQ(cell, entrance);
      engine::Sprite* pest = pieceAt(entrance);
      ASSERT_NE(pest, old.get());
      EXPECT_EQ(old->getParent(), nullptr);
      EXPECT_FALSE(layer->board.fruitMap.contains(old.get()));
      EXPECT_EQ(pest->getTag(), entrance);
      EXPECT_EQ(picture(pest), "Pest_1.png");
      EXPECT_EQ(layer->board.boardCells[entrance].code, 51);
      EXPECT_EQ(layer->board.fruitMap.find(pest)->code, 51);
      // The replaced bomb's countdown has to go with it.
      EXPECT_EQ(layer->bombs.bombCountdown[entrance], -1);
      EXPECT_EQ(layer->board.butterflyKind, 1);
      EXPECT_EQ(layer->pests.pestsToSpawn, 0);
    } else {
      EXPECT_EQ(cell, 0);
      EXPECT_EQ(pieceAt(entrance), old.get());
      // A pest that found no way in stays due.
      EXPECT_EQ(layer->pests.pestsToSpawn, 1);
    }
    layer->removeFromParent();
  }
}

TEST_F(CreaturesTest, APestWhoseEntrancePieceIsCutOnItsWayInDoesNotStay) {
  build({{40, 1, 0, 0, kEntrance}, {7, 3}});
  layer->pests.pestsToSpawn = 1;
  ASSERT_EQ(layer->ChooseTheButterFlyTag(), 40);
  advance(0.05);
  // Empties the cell while the pest is still on its way, 0.05 s into an arrival that is over
  // within 0.2 s.
  emptyCell(40);
  advance(0.2);
  EXPECT_EQ(stateAt(40), 0);
  EXPECT_EQ(pieceAt(40), nullptr);
  EXPECT_EQ(layer->getChildByTag(40), nullptr);
  // On its way in, a pest has a tag of its own, apart from the cell's, so both tags are checked
  // for leftovers. The count stays at 1, as the pest never took its place.
  EXPECT_EQ(layer->getChildByTag(BoardTag::PestArrival + 40), nullptr);
  EXPECT_EQ(layer->pests.pestsToSpawn, 1);
}

// A level of the test's own: a pest in row 2 under two fruits climbs one row
// after each move and leaves the top, and the level is lost.
class PestLevelTest : public PlayFixture {};

TEST_F(PestLevelTest, APestClimbsAfterEachMoveAndItsEscapeLosesTheLevel) {
  ASSERT_TRUE(play(level(board({"1 1 1 1 1 1 1 1",
                                "1 1 1 1 1 1 1 1",
                                "52 1 1 1 1 1 1 1",
                                "1 1 1 1 1 1 1 1"}),
                         "1,60", 20)));
  const engine::RefPtr<engine::Node> pest(piece(16));
  auto move = [&] {
    // These cells lie at the right end of row 3. Cutting them empties nothing in column 0, so the
    // pest changes rows only by its own climbing.
    dragCells({29, 30, 31});
    advance(5);
  };
  // The level's first cascade passes the creatures over.
  move();
  EXPECT_EQ(pest->getTag(), 16);
  move();
  EXPECT_EQ(pest->getTag(), 8);
  move();
  EXPECT_EQ(pest->getTag(), 0);
  EXPECT_EQ(layer->end.endHandled, 0);
  // Dragged without the helper, whose 5 s wait would run past the moment the pest leaves.
  dragCells({29, 30, 31});
  advanceUntil(8, [&] { return pest->getParent() == nullptr; });
  EXPECT_EQ(layer->end.endHandled, 1);
  EXPECT_EQ(layer->board.boardCells[0].state, 0);
  // Long enough for the popup, which follows the escape after 1 s.
  advance(1.5);
  EXPECT_NE(layer->getChildByTag(scene_tags::LevelPopup), nullptr);
  EXPECT_EQ(GlobalData::instance().GetFailType(), 1);
}

}  // namespace
}  // namespace play_testing
