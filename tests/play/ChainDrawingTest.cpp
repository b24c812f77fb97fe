/*
 * Draws chains with a simulated finger and checks what the layer makes of them: the chained cells,
 * the chain's colour, and the lights, tones, links, red circle and line marks that go with them. A
 * test starts a level from rows of piece codes, moves the finger through cell numbers and reads
 * the layer while the finger is still down, because lifting it ends the chain. Cells are numbered
 * row by row, eight to a row, so cell 9 lies below cell 1. Many effects are animated, which is why
 * some checks first advance the clock.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

// A null node also ends up as an empty name, because dynamic_cast of null gives null. A missing
// light or link thus fails the comparison and does not crash the test.
std::string pictureOf(const engine::Node* node) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite ? sprite->getPictureName() : std::string();
}

class ChainDrawingTest : public PlayFixture {
 protected:
  std::string lightOf(int cell) const { return pictureOf(piece(cell)->getChildByTag(PieceTag::Highlight)); }
  bool pulses(int cell) const { return piece(cell)->getActionByTag(ActionTag::ChainPulse) != nullptr; }
  // The slot is the position in the chain of the piece the link leads to, counted from 0. Slot 0
  // stays empty because the first piece has none before it.
  engine::Node* link(int slot) const { return layer->getChildByTag(BoardTag::LinkSegment + slot); }
  static std::vector<std::string> tones(std::initializer_list<int> numbers) {
    std::vector<std::string> files;
    for (int n : numbers) files.push_back("Music/FruitSelect_" + std::to_string(n) + ".mp3");
    return files;
  }
};

// The first chain of a level starts on cell 0 like on any other.
TEST_F(ChainDrawingTest, ADragLightsEveryPieceWithATonePulseAndLinks) {
  ASSERT_TRUE(play(level(board({"1 1 2", ". 1 2"}))));
  dragCells({0, 1, 9}, false);
  EXPECT_EQ(chain(), (std::vector<int>{0, 1, 9}));
  EXPECT_EQ(layer->chain.ChainType, 1);
  EXPECT_EQ(tonesPlayed(), tones({0, 1, 2}));
  for (int cell : {0, 1, 9}) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(lightOf(cell), "Light1.png");
    EXPECT_TRUE(pulses(cell));
  }
  EXPECT_EQ(link(0), nullptr);
  // The step from 0 to 1 is horizontal and takes picture 2; the one from 1 to 9 goes straight down
  // and takes picture 1.
  EXPECT_EQ(pictureOf(link(1)), "QX_Line_2.png");
  EXPECT_EQ(pictureOf(link(2)), "QX_Line_1.png");
  EXPECT_EQ(link(2)->getLocalZOrder(), -2);
  EXPECT_EQ(piece(2)->getChildByTag(PieceTag::Highlight), nullptr);
}

TEST_F(ChainDrawingTest, WhichPiecesAChainTakes) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> path;
    std::vector<int> chained;
    int chainType;
  };
  // A type of 0 means that only colour balls are chained so far and the colour is still open. With
  // "13 2 2" the first fruit, at cell 1, sets it to 2.
  const std::vector<Case> cases = {
      {"a red chain refuses a green fruit", {"1 1 2"}, {0, 1, 2}, {0, 1}, 1},
      {"a red chain refuses a coconut and an obstacle", {"1 14 -1", "1 . ."}, {8, 0, 1, 2}, {8, 0}, 1},
      {"a colour ball joins any colour", {"1 13 1"}, {0, 1, 2}, {0, 1, 2}, 1},
      {"a chain of colour balls takes its colour from the first fruit", {"13 2 2"}, {0, 1, 2}, {0, 1, 2}, 2},
      {"then refuses a coconut", {"13 2 14"}, {0, 1, 2}, {0, 1}, 2},
      {"a coconut chain refuses colour balls", {"14 14 13"}, {0, 1, 2}, {0, 1}, 14},
      {"a coconut cannot follow colour balls", {"13 14"}, {0, 1}, {0}, 0},
      {"an obstacle passed on the way does not let it", {"13 -1", "14 ."}, {0, 1, 8}, {0}, 0},
      {"a louver cell is never chained", {"1 1/0/1 1"}, {0, 1, 2}, {0}, 1},
      {"a diagonal passes the corner without the two pieces beside it", {"1 2", "2 1"}, {0, 9}, {0, 9}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows))));
    // The finger stays down so that the chain and its type can be read before lift() ends the
    // drag.
    dragCells(c.path, false);
    EXPECT_EQ(chain(), c.chained);
    EXPECT_EQ(layer->chain.ChainType, c.chainType);
    lift();
  }
}

TEST_F(ChainDrawingTest, AFingerBetweenTwoPiecesTakesTheLowerCell) {
  ASSERT_TRUE(play(level(board({"1 1"}))));
  // The midpoint is equally far from both centres, so only the rule for ties decides.
  const engine::Vec2 between = (centre(0) + centre(1)) * 0.5f;
  touchDown(between.x, between.y);
  frames(3);
  EXPECT_EQ(chain(), (std::vector<int>{0}));
}

TEST_F(ChainDrawingTest, ReturningToTheThirdOfSixCutsTheRestBackSilently) {
  ASSERT_TRUE(play(level(board({"1 1 1 1 1 1"}))));
  // The finger goes out to cell 5 and back over 4 and 3 to 2. Six pieces were added, so six tones
  // are expected, and the three steps back add none.
  dragCells({0, 1, 2, 3, 4, 5, 4, 3, 2}, false);
  EXPECT_EQ(chain(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(tonesPlayed(), tones({0, 1, 2, 3, 4, 5}));
  for (int cell : {3, 4, 5}) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(piece(cell)->getChildByTag(PieceTag::Highlight), nullptr);
    EXPECT_FALSE(pulses(cell));
    EXPECT_EQ(link(cell), nullptr);
  }
  EXPECT_NE(link(2), nullptr);
  // The scale of a dropped piece returns by animation, so it is read only after that has had time
  // to end.
  advance(0.3);
  EXPECT_FLOAT_EQ(piece(5)->getScale(), 1);
}

TEST_F(ChainDrawingTest, TheFirstPieceCutsBackALoopClosesOrTheChainStartsOver) {
  // Three pieces: back onto the first cuts the chain to it.
  ASSERT_TRUE(play(level(board({"1 1 1 1", "1 1 . 1"}))));
  // Cell 9 touches cell 0 diagonally, yet with only three pieces chained no loop closes.
  dragCells({0, 1, 9, 0}, false);
  EXPECT_EQ(chain(), (std::vector<int>{0}));
  lift();

  // Four from a neighbour of the last: a loop, with the first cell twice.
  ASSERT_TRUE(play(level(board({"1 1 1 1", "1 1 . 1"}))));
  // Cell 8 lies directly below cell 0, so the fourth piece is a neighbour of the first and the
  // chain may close. The first cell then stands at both index 0 and index 4.
  dragCells({0, 1, 9, 8, 0}, false);
  EXPECT_EQ(chain(), (std::vector<int>{0, 1, 9, 8, 0}));
  // Backing off the loop keeps the first piece chained.
  jumpTo(8);
  EXPECT_EQ(chain(), (std::vector<int>{0, 1, 9, 8}));
  // Cell 0 left the end of the chain but is still its start, so taking the light off with the
  // removed entry would be wrong here.
  EXPECT_EQ(lightOf(0), "Light1.png");
  lift();

  // Five or more from elsewhere: the chain starts over from its first piece.
  ASSERT_TRUE(play(level(board({"1 1 1 1", "1 1 . 1"}))));
  // Cell 11 is in column 3 of the second row, too far from cell 0 to close a loop, so the five
  // pieces shrink to one.
  dragCells({0, 1, 2, 3, 11}, false);
  jumpTo(0);
  EXPECT_EQ(chain(), (std::vector<int>{0}));
  EXPECT_EQ(piece(11)->getChildByTag(PieceTag::Highlight), nullptr);
}

TEST_F(ChainDrawingTest, LongChainsGlowRedAndTheirTonesStartOver) {
  ASSERT_TRUE(play(level(board({"1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1"}))));
  // The path runs along the first row and back along the second, which makes 13 pieces. The eighth
  // is cell 7, the ninth cell 15 and the tenth cell 14.
  dragCells({0, 1, 2, 3, 4, 5, 6, 7, 15, 14, 13, 12, 11}, false);
  // There are twelve tones, 0 to 11, so the thirteenth piece plays tone 0 again.
  EXPECT_EQ(tonesPlayed(), tones({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
  EXPECT_EQ(pictureOf(link(9)), "QX_Line_2.png");
  EXPECT_EQ(pictureOf(link(10)), "QX_Red_Line_2.png");
  // From the 7th piece a red glow: behind the light up to the 9th, in front after.
  EXPECT_TRUE(piece(5)->getChildByTag(PieceTag::Highlight)->getChildren().empty());
  const auto& seventh = piece(6)->getChildByTag(PieceTag::Highlight)->getChildren();
  ASSERT_EQ(seventh.size(), 1u);
  EXPECT_EQ(pictureOf(seventh[0]), "Red_HLight1.png");
  EXPECT_EQ(seventh[0]->getLocalZOrder(), -2);
  const auto& tenth = piece(14)->getChildByTag(PieceTag::Highlight)->getChildren();
  ASSERT_EQ(tenth.size(), 1u);
  EXPECT_EQ(tenth[0]->getLocalZOrder(), 1);
  EXPECT_EQ(tenth[0]->getOpacity(), 160);
}

TEST_F(ChainDrawingTest, TheNinthPieceBringsTheRedCircleFromTheThirdLevelOn) {
  const std::string cells = board({"1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1"});
  // The same nine pieces are drawn on level 1 and bring no circle, so the later result on level 3
  // depends on the level number.
  ASSERT_TRUE(play(level(cells), 1));
  dragCells({0, 1, 2, 3, 4, 5, 6, 7, 15}, false);
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
  lift();

  ASSERT_TRUE(play(level(cells), 3));
  dragCells({0, 1, 2, 3, 4, 5, 6, 7}, false);
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
  moveThrough({15, 14});
  ASSERT_NE(layer->chain.redCircleSprite, nullptr);
  ASSERT_NE(layer->chain.redCircleSpin, nullptr);
  // The index keeps the place where the circle was earned, the ninth piece counted from 0,
  // although the circle itself has moved on to the tenth.
  EXPECT_EQ(layer->chain.redCircleIndex, 8);
  EXPECT_EQ(layer->chain.redCircleSprite->getPosition(), piece(14)->getPosition());
  EXPECT_EQ(effectCount("Music/Red_Select.mp3"), 1);
  advance(0.3);
  EXPECT_FLOAT_EQ(layer->chain.redCircleSprite->getScale(), 1.0f);
  // Back to the 8th piece: the circle goes.
  jumpTo(15);
  jumpTo(7);
  // Eight pieces end at index 7, which is before index 8 where the circle was earned, so it has to
  // go together with its spin.
  EXPECT_EQ(chain().size(), 8u);
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
  EXPECT_EQ(layer->chain.redCircleSpin, nullptr);
}

TEST_F(ChainDrawingTest, AChainStartedOverLosesARedCircleItNoLongerEarns) {
  ASSERT_TRUE(play(level(board({"1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1"})), 3));
  dragCells({0, 1, 2, 3, 4, 5, 6, 7, 15}, false);
  ASSERT_NE(layer->chain.redCircleSprite, nullptr);
  jumpTo(0);
  EXPECT_EQ(chain(), (std::vector<int>{0}));
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
}

TEST_F(ChainDrawingTest, TwoHorizontalLineSpecialsMakeACrossAndTheSecondMarkTurns) {
  // extra 5 puts a horizontal line mark on the fruit.
  ASSERT_TRUE(play(level(board({"1/0/0/5 1 1/0/0/5"}))));
  engine::Node* second = piece(2)->getChildByTag(PieceTag::HorizontalLine);
  ASSERT_NE(second, nullptr);
  dragCells({0, 1}, false);
  // One horizontal mark gives state 0, and the head of the horizontal queue follows the newest
  // cell in that row, here cell 1.
  EXPECT_EQ(layer->chain.LineComboState, 0);
  EXPECT_EQ(layer->lines.lineQueueH[0], 1);
  moveThrough({2});
  // A second horizontal mark lifts the state from 0 to 2, the cross. Both marks point the same
  // way, so the second must turn by 90 degrees to form it.
  EXPECT_EQ(layer->chain.LineComboState, 2);
  advance(0.4);
  EXPECT_FLOAT_EQ(second->getRotation(), 90);
  lift();
  // Lifting the finger takes the state back to -2 and the queue head to -1, so nothing of this
  // chain leaks into the next.
  EXPECT_EQ(layer->chain.LineComboState, -2);
  EXPECT_EQ(layer->lines.lineQueueH[0], -1);
}

TEST_F(ChainDrawingTest, WithNoMovesLeftTheFingerDrawsNothing) {
  ASSERT_TRUE(play(level(board({"1 1 1"}))));
  // Set after the start, so the level is otherwise ready for touches and only the empty move count
  // can stop the chain.
  layer->level.movesLeft = 0;
  dragCells({0, 1, 2}, false);
  EXPECT_TRUE(chain().empty());
}

}  // namespace
}  // namespace play_testing
