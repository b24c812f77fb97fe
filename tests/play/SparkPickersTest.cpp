#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"

namespace play_testing {
namespace {

constexpr int kNone = 72;
constexpr int kRandomTries = 70;

class SparkPickersTest : public PlayFixture {
 protected:
  void script(std::vector<int> draws) { engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::move(draws))); }
  // Every random try of the first picker lands on cell (the draws a, a), then the walk draws walkDraw.
  void failTriesThenWalk(int cell, int walkDraw) {
    std::vector<int> draws(2 * kRandomTries, cell);
    draws.push_back(walkDraw);
    script(draws);
  }
  void reserve(int base, int cell) { layer->addChild(engine::Node::create(), 0, base + cell); }
  void mark(int cell, int tag) { piece(cell)->addChild(engine::Node::create(), 0, tag); }
};

// Three rows of plain fruits; row 3 has no cells.
const char* kRow = "1 2 3 1 2 3 1 2";

TEST_F(SparkPickersTest, ARandomTryTakesAnIdlePlainFruitNearTheMiddleOfTheNumbering) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int expected;  // 15 is tried first, then 4
  };
  const Case cases[] = {
      {"the first try", [] {}, 15},
      {"a spark on its way", [this] { reserve(BoardTag::SparkToVertical, 15); }, 4},
      {"a colour-ball spark", [this] { reserve(BoardTag::SparkToColourBall, 15); }, 4},
      {"a bee on its way", [this] { reserve(BoardTag::Bee, 15); }, 4},
      {"a fire-fly on its way", [this] { reserve(BoardTag::FireFly, 15); }, 4},
      {"a line clearer", [this] { mark(15, PieceTag::HorizontalLine); }, 4},
      {"a chained fruit", [this] { mark(15, PieceTag::Highlight); }, 4},
      {"a special element", [this] { mark(15, PieceTag::SpecialMark); }, 4},
      {"a bee fruit", [this] { piece(15)->setOpacity(PieceOpacity::BeeFruit); }, 4},
      {"beside the last touch", [this] { layer->chain.lastTouchedCell = 24; }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board({kRow, kRow, kRow}))));
    c.prepare();
    script({10, 20, 4, 4});  // (10 + 20) / 2 = 15, then 4
    EXPECT_EQ(layer->GetFlyDotNum(), c.expected);
  }
}

TEST_F(SparkPickersTest, AfterSeventyFailedTriesAWalkTakesTheFirstIdleFruitInItsDirection) {
  // The walk also passes over the cell after one with no piece and after one with a mark.
  ASSERT_TRUE(play(level(board({". 1 2 1 2 . 3 3", kRow}))));
  mark(2, PieceTag::VerticalLine);
  failTriesThenWalk(60, 1);  // odd: upwards from cell 0
  // 0 has no cell (1 passed over), 2 has a line (3 passed over).
  EXPECT_EQ(layer->GetFlyDotNum(), 4);

  failTriesThenWalk(60, 2);  // even: downwards from cell 71
  EXPECT_EQ(layer->GetFlyDotNum(), 15);

  reserve(BoardTag::SparkToHorizontal, 15);
  failTriesThenWalk(60, 2);
  EXPECT_EQ(layer->GetFlyDotNum(), 14);
}

TEST_F(SparkPickersTest, NoIdlePlainFruitMeansNoCell) {
  ASSERT_TRUE(play(level(board({"-1 -2 -3 14 13", "1 1"}))));
  mark(8, PieceTag::Highlight);
  mark(9, PieceTag::Highlight);
  failTriesThenWalk(8, 1);
  EXPECT_EQ(layer->GetFlyDotNum(), kNone);
}

TEST_F(SparkPickersTest, BeesAndRocketsGoForWhatHelpsMost) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::function<void()> prepare;
    int expected;
  };
  const Case cases[] = {
      // A bomb about to explode wins over everything, wherever it lies.
      {"a bomb at 1", {"-10 1 2 3"}, [this] {
         layer->bombs.bombCountdown[3] = 1;
         layer->bombs.bombCountdown[2] = 2;
       }, 3},
      // The bombs listed from the bottom: the first is taken when it shows less than 3, else one is drawn.
      {"the first bomb below 3", {"-10 1 2 3"}, [this] {
         layer->bombs.bombCountdown[1] = 4;
         layer->bombs.bombCountdown[2] = 2;
       }, 2},
      {"a bomb drawn", {"-10 1 2 3"}, [this] {
         layer->bombs.bombCountdown[1] = 3;
         layer->bombs.bombCountdown[2] = 4;
       }, 1},
      // Honey is a priority; a fruit that is no target is in no lis
      {"honey", {"1 2 -10 3"}, [] {}, 2},
      // A free key: the first cell below it that a hit would clear.
      {"below a key", {"15 1", "1 2", "-1 2"}, [this] { mark(8, PieceTag::Highlight); }, 16},
      // A fruit of the target's colour, when nothing is a priority.
      {"a target fruit", {"2 2 1 2"}, [] {}, 2},
      // Nothing else: an obstacle.
      {"an obstacle", {"2 2 -1 2"}, [] {}, 2},
      // Nothing at all: a cell of the diagonal with an idle piece.
      {"the diagonal", {"2 3", "2 2 3"}, [this] { mark(9, PieceTag::Highlight); }, 0},
      // Everything reserved.
      {"all reserved", {"-10"}, [this] { reserve(BoardTag::Rocket, 0); }, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows), "1,10")));
    c.prepare();
    script({1, 0, 1, 0, 1, 0, 1, 0, 1, 0});  // draws the second of two; the diagonal tries 9 first
    EXPECT_EQ(layer->MagicGetFlyDotNum(), c.expected);
  }
}

TEST_F(SparkPickersTest, ALandingSparkMakesItsFruitSpecialOrFliesOn) {
  ASSERT_TRUE(play(level(board({kRow, kRow}))));
  auto spark = [this](int tag) {
    engine::Node* node = engine::Node::create();
    layer->addChild(node, 3, tag);
    return node;
  };
  // Horizontal: the fruit gets its line mark and highlight; the spark goes.
  engine::Node* first = spark(BoardTag::SparkToHorizontal + 3);
  layer->HightLightFlyDot(first);
  EXPECT_NE(piece(3)->getChildByTag(PieceTag::HorizontalLine), nullptr);
  EXPECT_NE(piece(3)->getChildByTag(PieceTag::Glow), nullptr);
  EXPECT_EQ(first->getParent(), nullptr);

  // Colour ball over a bomb: the ball takes the bomb's mark and countdown away.
  piece(9)->addChild(engine::Node::create(), 0, PieceTag::BombNumber);
  layer->bombs.bombCountdown[9] = 3;
  layer->HightLightFlyDot(spark(BoardTag::SparkToColourBall + 9));
  EXPECT_EQ(layer->board.boardCells[9].code, ElementCode::ColorBall);
  EXPECT_EQ(layer->board.fruitMap.find(dynamic_cast<engine::Sprite*>(piece(9)))->code, ElementCode::ColorBall);
  EXPECT_NE(piece(9)->getChildByTag(PieceTag::Effect), nullptr);
  EXPECT_EQ(piece(9)->getChildByTag(PieceTag::BombNumber), nullptr);
  EXPECT_EQ(layer->bombs.bombCountdown[9], -1);

  // A chained fruit takes no spark: the spark flies on to another frui
  mark(5, PieceTag::Highlight);
  script({12, 12});
  engine::RefPtr<engine::Node> onward(spark(BoardTag::SparkToVertical + 5));  // read after it has gone
  layer->HightLightFlyDot(onward.get());
  EXPECT_EQ(onward->getTag(), BoardTag::SparkToVertical + 12);
  EXPECT_NE(onward->getActionByTag(ActionTag::SparkFlight), nullptr);
  advance(0.5);
  EXPECT_NE(piece(12)->getChildByTag(PieceTag::VerticalLine), nullptr);
  EXPECT_EQ(onward->getParent(), nullptr);
}

}  // namespace
}  // namespace play_testing
