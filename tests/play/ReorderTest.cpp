/*
 * Drives the periodic no-move check of a loaded level and the reorder it starts, on boards written
 * as rows of text. A case loads a board, runs frames until the timer Switch_Check_Blank has fired,
 * and then looks for the notice node that stays on the layer while a reorder runs. Other tests
 * call Switch_The_Blank directly, after fixing the random source, to follow the pieces to the
 * middle, through their new colours and back. The last test covers boards where reordering cannot
 * help and the level ends instead. The random source has to be replaced after the level is loaded
 * and before the reorder draws from it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlayFixture.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kCheck = 3.0;

// Eight fruits, no two of a colour touching.
const char* kNoMoveTop = "1 2 1 2";
const char* kNoMoveBottom = "3 4 3 4";

class ReorderTest : public PlayFixture {
 protected:
  // The notice is on the layer from the start of a reorder until the pieces are back, so its
  // presence stands for the whole reorder.
  bool reordering() const { return layer->getChildByTag(BoardTag::Notice) != nullptr; }
  // Runs until the next no-move check has looked at the board.
  void untilCheck() { advance(dueIn("Switch_Check_Blank") + kFrame); }
  // Gives an empty string when the cell has no piece or its node is not a sprite, so a comparison
  // fails instead of crashing.
  std::string pictureOf(int cell) const {
    auto* sprite = dynamic_cast<engine::Sprite*>(piece(cell));
    return sprite ? sprite->getPictureName() : std::string();
  }
};

TEST_F(ReorderTest, TheCheckReordersABoardOnlyWhenTheFingerCouldDrawNoChainOfThree) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool reordered;
  };
  // A third row of fruits that touch none of their colour keeps eight start pieces beside a louver.
  const char* more = "2 1 2 1";
  // The cells count eight to a row, so the second row starts at cell 8. In the case with a way
  // round, the crossbar bars the step from cell 0 down to 8, but 0, 1, 8 still joins three of
  // colour 1, as 1 and 8 touch diagonally. The coconut cases leave row 1 empty so that no fruit
  // touches a coconut.
  const Case cases[] = {
      {"no two of a colour touch", {kNoMoveTop, kNoMoveBottom}, true},
      {"three in a row", {"1 1 1 2", kNoMoveBottom}, false},
      {"diagonal neighbours", {"1 2 1 3", "3 1 4 2"}, false},
      {"the middle one under a louver", {"1 1/0/1 1 2", kNoMoveBottom, more}, true},
      {"the last one under a louver", {"1 1 1/0/1 2", kNoMoveBottom, more}, true},
      {"a crossbar between the second and the third", {"1 1/0/2 1 2", kNoMoveBottom}, true},
      {"a crossbar below, but a way round it", {"1/0/3 1 2 2", "1 3 4 3"}, false},
      {"a colour ball between two of a colour", {"1 13 1 2", kNoMoveBottom}, false},
      {"three coconuts", {"14 14 14", ".", kNoMoveTop, kNoMoveBottom}, false},
      {"coconuts and a colour ball", {"14 13 14", ".", kNoMoveTop, kNoMoveBottom}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows))));
    ASSERT_TRUE(layer->isScheduled("Switch_Check_Blank"));
    untilCheck();
    EXPECT_EQ(reordering(), c.reordered);
    // A check that starts a reorder takes its own timer down, while one that finds a chain leaves
    // it running.
    EXPECT_EQ(layer->isScheduled("Switch_Check_Blank"), !c.reordered);
  }
}

TEST_F(ReorderTest, TheCheckWaitsForTheFingerAndForPiecesStillMoving) {
  ASSERT_TRUE(play(level(board({kNoMoveTop, kNoMoveBottom}))));
  // Neither row covers cell 20, so it is the finger being down, not a started chain, that holds
  // the check back.
  touchDown(centre(20).x, centre(20).y);
  untilCheck();
  EXPECT_FALSE(reordering());
  touchUp(centre(20).x, centre(20).y);
  // The move covers no distance, so the piece looks still. The check has to go by the Falling tag
  // of the running action, not by the position.
  piece(0)->runAction(engine::MoveBy::create(5, {0, 0}))->setTag(ActionTag::Falling);
  untilCheck();
  EXPECT_FALSE(reordering());
  piece(0)->stopActionByTag(ActionTag::Falling);
  untilCheck();
  EXPECT_TRUE(reordering());
}

TEST_F(ReorderTest, PiecesFlyToTheMiddleTakeALevelColourAndFlyBack) {
  // Row 0: a bee fruit, a colour ball, a bomb of colour 2 and a fruit with a spark's highlight.
  ASSERT_TRUE(play(level(board({"1 13 92 3 4 1 2 3", "4 1 2 3 4 1 2 3"}))));
  piece(0)->setOpacity(PieceOpacity::BeeFruit);
  piece(3)->addChild(engine::Sprite::create("HLight3.png"), 1, PieceTag::Glow);
  const int countdown = layer->bombs.bombCountdown[2];
  ASSERT_GE(countdown, 1);
  // Draws count from 0 and colours from 1, so a draw of 3 gives colour 4. Set only now, so that
  // loading the level does not use the script.
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{3}));  // always colour 4

  layer->Switch_The_Blank();
  EXPECT_EQ(effectCount("Music/Reorder.mp3"), 1);
  auto* caption = dynamic_cast<engine::Sprite*>(layer->getChildByTag(BoardTag::ReorderCaption));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getPictureName(), "ReOrderFruitsTxt.png");
  EXPECT_EQ(caption->getOpacity(), 100);
  advance(0.3 + kFrame);
  EXPECT_EQ(caption->getOpacity(), 255);
  EXPECT_EQ(piece(5)->getPosition(), engine::Vec2(240, 400));
  EXPECT_NE(piece(0)->getPosition(), engine::Vec2(240, 400));
  // Cell 2 is the bomb and 3 the fruit with the highlight: both take a new colour like the plain
  // fruits, and the checks below show that picture, countdown and highlight stay in step with it.
  for (int cell : {2, 3, 5, 8}) EXPECT_EQ(layer->board.boardCells[cell].code, 4) << cell;
  EXPECT_EQ(pictureOf(5), "Fruit4.png");
  EXPECT_EQ(pictureOf(2), "Bomb4.png");
  EXPECT_EQ(layer->bombs.bombCountdown[2], countdown);
  auto* glow = dynamic_cast<engine::Sprite*>(piece(3)->getChildByTag(PieceTag::Glow));
  EXPECT_EQ(glow->getPictureName(), "HLight4.png");
  // The bee fruit and the colour ball keep their colours.
  EXPECT_EQ(layer->board.boardCells[0].code, 1);
  EXPECT_EQ(layer->board.boardCells[1].code, 13);

  advance(0.7);  // the way back starts 1 s after the reorder
  advance(0.5);
  // Compared with the coordinates stored in the board, so that a piece must land exactly on its
  // own cell, not merely near it.
  for (int cell : {0, 2, 5, 8}) {
    const BoardCell& at = layer->board.boardCells[cell];
    EXPECT_EQ(piece(cell)->getPosition(), engine::Vec2(static_cast<float>(at.x), static_cast<float>(at.y))) << cell;
  }
  EXPECT_FALSE(reordering());
  EXPECT_EQ(layer->getChildByTag(BoardTag::ReorderCaption), nullptr);
  EXPECT_NEAR(dueIn("Switch_Check_Blank"), 2.5, 0.05);
}

TEST_F(ReorderTest, TheFingerDrawsNoChainWhileThePiecesAreAway) {
  ASSERT_TRUE(play(level(board({"1 1 1 2", kNoMoveBottom}))));
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{0}));  // every piece colour 1
  layer->Switch_The_Blank();
  advance(0.35);
  // The point is in the layer's own coordinates, where the pieces gather, and touches are given in
  // world coordinates.
  const engine::Vec2 middle = layer->convertToWorldSpace({240, 400});
  touchDown(middle.x, middle.y);
  frames(3);
  EXPECT_TRUE(chain().empty());
  touchUp(middle.x, middle.y);
  advance(1.0);
  EXPECT_FALSE(layer->reorder.running);
  // Cells 8 to 10 began as 3, 4, 3. A move is spent here only if the reorder really made them one
  // colour and the finger works again.
  dragCells({8, 9, 10});
  EXPECT_EQ(layer->level.movesLeft, 19);
}

TEST_F(ReorderTest, ABoardThatNoReorderCanHelpIsLostAsOutOfMoves) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int reorders;
  };
  // Rows 0 and 2 only: no two pieces ever touch, whatever their colours.
  const Case cases[] = {
      {"seven pieces", {"1 . 2 . 3 . 4", ".", "1 . 2 . 3"}, 0},
      {"eight pieces, three reorders in vain", {"1 . 2 . 3 . 4", ".", "1 . 2 . 3 . 4"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows))));
    int reorders = 0;
    // One round is a check and then 1.5 s, which covers the 1 s until the way back starts and the
    // flight home. Without that wait the next check would meet the same notice and count one
    // reorder twice.
    for (int check = 0; check < c.reorders; ++check) {
      untilCheck();
      reorders += reordering() ? 1 : 0;
      advance(1.5);
    }
    EXPECT_EQ(reorders, c.reorders);
    // With seven pieces this is the first check, with eight the fourth. It starts no reorder and
    // ends the level.
    untilCheck();
    EXPECT_FALSE(reordering());
    EXPECT_EQ(layer->end.endHandled, 1);
    EXPECT_TRUE(layer->isScheduled("MovesZeroToOver"));
  }
}

}  // namespace
}  // namespace play_testing
