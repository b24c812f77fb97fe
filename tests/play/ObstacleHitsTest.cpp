#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"

namespace play_testing {
namespace {

class ObstacleHitsTest : public PlayFixture {
 protected:
  void blast(int cell) { layer->FruitCutedBow(piece(cell)); }
  int code(int cell) const { return layer->board.boardCells[cell].code; }
  bool onBoard(int cell) const { return layer->board.boardCells[cell].state == 1; }
  bool marked(int cell) const { return layer->getChildByTag(BoardTag::HitMark + cell) != nullptr; }
  int left(int slot = 0) const { return layer->targets.targetLeft[slot]; }
  int quest(int id) const { return layer->end.levelQuestCounters[id]; }
  // Lets the hit marks run out before the next hit.
  void waitOutMarks() { advance(0.8); }
};

// One hit on every kind of obstacle: the obstacle stands in cell 0 and either
// the fruit beside it in cell 1 is blasted (with that fruit's colour) or the
// obstacle itself is.
TEST_F(ObstacleHitsTest, EveryKindTakesItsHitAsItsRulesSay) {
  struct Case {
    const char* kind;
    const char* obstacle;  // code[/attr/ground/extra]
    int besideColour;      // colour of the blasted fruit beside it; 0 blasts the obstacle itself
    int codeAfter;         // 0: the obstacle has left its cell
    const char* sound;     // null: none of its own
    bool marked;           // the cell takes no further hit while the effect plays
    int target;            // the target the hit counts for; 0 none
    int quest;             // daily-quest id counted; -1 none
  };
  const Case cases[] = {
      {"barrel of three", "-3", 2, -2, "Music/StonePiece.mp3", true, -3, -1},
      {"barrel of two", "-2", 2, -1, "Music/StonePiece.mp3", true, -2, -1},
      {"barrel", "-1", 2, 0, "Music/StonePiece.mp3", true, -1, 16},
      {"barrel, direct", "-1", 0, 0, "Music/StonePiece.mp3", true, -1, 16},
      {"jar of three", "-7", 3, -6, "Music/JuiceJar3.mp3", true, -7, -1},
      {"jar of two", "-6", 3, -5, "Music/JuiceJar2.mp3", true, -6, -1},
      {"jar coded -8, as one of two", "-8", 3, -5, "Music/JuiceJar2.mp3", true, -6, -1},
      {"jar", "-5", 3, 0, "Music/JuiceJar1.mp3", true, -5, 15},
      {"box of three", "-13", 2, -12, "Music/Box3.mp3", true, 0, -1},
      {"box", "-11", 2, 0, "Music/Box1.mp3", true, -11, -1},
      {"radish box, its gem to the gem target", "-15", 2, 0, "Music/Box1.mp3", true, -14, 22},
      {"honey", "-10", 2, 0, "Music/StonePiece.mp3", true, -10, 20},
      {"honey monster, hits to go", "-9", 2, -9, "Music/StonePiece.mp3", true, 0, -1},
      {"mushroom of the fruit's colour", "-23", 3, 0, "Music/StonePiece.mp3", true, -21, -1},
      {"mushroom of another colour", "-23", 2, -23, nullptr, false, 0, -1},
      {"mushroom, direct", "-23", 0, 0, "Music/StonePiece.mp3", true, -21, -1},
      {"bow, losing a piece", "-40/0/0/3", 2, -40, "Music/StonePiece.mp3", false, 0, -1},
      {"bow without pieces", "-40", 2, 0, "Music/StonePiece.mp3", false, 0, -1},
      {"fruit tree", "-41", 2, -42, "Music/StonePiece.mp3", true, 0, -1},
      {"street light, its cover off", "-44", 2, -44, "Music/StonePiece.mp3", false, -44, -1},
      {"fishbowl", "-45/0/0/3", 2, -45, "Music/Bee_Bow.mp3", true, -45, -1},
      {"snail", "-46", 2, -47, nullptr, true, 0, -1},
      {"energy drink", "-48/0/0/2", 2, 0, "Music/StonePiece.mp3", true, 0, -1},
      {"empty cup", "-50", 4, -54, "Music/StonePiece.mp3", false, 0, -1},
      {"empty cup, direct", "-50", 0, -50, nullptr, false, 0, -1},
      {"locked barrel", "-3/0/0/1", 2, -3, nullptr, false, -3, -1},
      {"first ore stage beside a blast", "-18", 2, -18, nullptr, false, -18, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string beside = std::to_string(c.besideColour == 0 ? 1 : c.besideColour);
    const std::string targets = c.target != 0 ? std::to_string(c.target) + ",5" : "9,5";
    ASSERT_TRUE(play(level(board({std::string(c.obstacle) + " " + beside + " 5 6", "5 6 5 6"}), targets)));
    const int before = left();
    audio().clear();

    blast(c.besideColour == 0 ? 0 : 1);
    if (c.codeAfter == 0) {
      EXPECT_FALSE(onBoard(0));
      EXPECT_EQ(code(0), 0);
    } else {
      EXPECT_TRUE(onBoard(0));
      EXPECT_EQ(code(0), c.codeAfter);
      EXPECT_EQ(layer->board.fruitMap.find(layer->board.boardCells[0].sprite)->code, c.codeAfter);
    }
    EXPECT_EQ(effectCount(c.sound ? c.sound : "Music/StonePiece.mp3"), c.sound ? 1 : 0);
    EXPECT_EQ(marked(0), c.marked);

    advance(2.5);  // what flies has arrived
    EXPECT_EQ(left(), c.target != 0 && c.sound ? before - 1 : before);
    if (c.quest >= 0) {
      EXPECT_EQ(quest(c.quest), 1);
    }
  }
}

TEST_F(ObstacleHitsTest, ACellUnderAHitMarkIgnoresTheNextHitWhileABowTakesEveryHit) {
  // A barrel in cell 0 and a bow of three pieces in cell 2, fruits beside both.
  ASSERT_TRUE(play(level(board({"-3 1 -40/0/0/4 5", "1 1 1 5", "5 6 5 6"}))));
  dragCells({8, 9, 10, 1});
  advance(0.5);
  // The blasts of 8 and 1 both reach the barrel, the second while the first one's pieces still fly.
  EXPECT_EQ(code(0), -2);
  EXPECT_EQ(piece(2)->getChildByTag(103), nullptr);
  EXPECT_EQ(piece(2)->getChildByTag(102), nullptr);
  EXPECT_NE(piece(2)->getChildByTag(101), nullptr);
}

TEST_F(ObstacleHitsTest, CrackedOreBreaksOnTheNextHitAndCountsForTheOreTarget) {
  ASSERT_TRUE(play(level(board({"-18 2 5 6", "5 6 5 6"}), "-18,1")));
  blast(1);
  EXPECT_EQ(code(0), -18);
  blast(0);  // only a special cracks it
  EXPECT_EQ(code(0), -19);
  waitOutMarks();
  audio().clear();
  blast(piece(1) ? 1 : 8);
  ASSERT_FALSE(onBoard(0));
  EXPECT_EQ(effectCount("Music/StonePiece.mp3"), 1);
  advance(1.5);
  EXPECT_EQ(left(), 0);
}

TEST_F(ObstacleHitsTest, ACupFillsWithAColourAndBreaksOnlyWithItOnceFull) {
  ASSERT_TRUE(play(level(board({"-50 4 2 4", "4 5 6 5"}), "-50,2")));
  blast(1);
  ASSERT_EQ(code(0), -54);
  // Still pouring in: another colour-4 blast beside it does not break it.
  advance(0.1);
  blast(8);
  EXPECT_EQ(code(0), -54);
  advance(0.3);
  blast(piece(1) ? 1 : 9);  // a fruit of another colour
  layer->setObscaleBow(0, 2);
  EXPECT_EQ(code(0), -54);
  layer->setObscaleBow(0, 4);
  EXPECT_FALSE(onBoard(0));
  advance(2.5);
  EXPECT_EQ(left(), 1);

  // A cup that is full breaks under a direct hit whatever its colour.
  ASSERT_TRUE(play(level(board({"-50 3 2 4"}))));
  blast(1);
  advance(0.4);
  blast(0);
  EXPECT_FALSE(onBoard(0));
}

TEST_F(ObstacleHitsTest, AFishbowlSendsAnIconForEveryHitAndLeavesOnItsLast) {
  ASSERT_TRUE(play(level(board({"-45/0/0/3 2 5 6"}), "-45,5")));
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    EXPECT_TRUE(onBoard(0));
    layer->setObscaleBow(0, 2);
    waitOutMarks();
  }
  EXPECT_FALSE(onBoard(0));
  advance(1);
  EXPECT_EQ(left(), 2);
}

TEST_F(ObstacleHitsTest, ASnailHitTwiceLeavesForItsTarget) {
  ASSERT_TRUE(play(level(board({"-46 2 5 6"}), "-46,1")));
  layer->setObscaleBow(0, 2);
  EXPECT_EQ(piece(0)->getUserData(), 1);  // hit during this move
  waitOutMarks();
  layer->setObscaleBow(0, 2);
  EXPECT_FALSE(onBoard(0));
  advance(1.5);
  EXPECT_EQ(left(), 0);
}

TEST_F(ObstacleHitsTest, AnEnergyDrinkFliesToTheMovesCounterWithItsMoves) {
  struct Case {
    int value;
    int moves;
  };
  for (const Case c : {Case{3, 3}, Case{12, 5}}) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(play(level(board({"-48/0/0/2 2 5 6"}), "9,5", 10)));
    layer->board.boardCells[0].extra = c.value;
    engine::Node* drink = piece(0);
    layer->setObscaleBow(0, 2);
    EXPECT_EQ(drink->getTag(), BoardTag::MovesFlyer + c.moves);
    EXPECT_EQ(layer->board.boardCells[0].extra, 0);
    advance(2);
    EXPECT_EQ(layer->level.movesLeft, 10 + c.moves);
  }
}

TEST_F(ObstacleHitsTest, StreetLightsGoOutTogetherOnceTheLastCoverGoesAndCountOnce) {
  ASSERT_TRUE(play(level(board({"-44 2 -44 5", "5 6 5 6"}), "-44,5")));
  engine::Node* first = piece(0);
  engine::Node* second = piece(2);
  layer->setObscaleBow(0, 2);
  advance(0.1);
  EXPECT_TRUE(onBoard(0));
  EXPECT_EQ(first->getActionByTag(ActionTag::LightGoingOut), nullptr);
  // The last cover starts to go: both lights go out, one icon each.
  layer->setObscaleBow(2, 2);
  EXPECT_NE(first->getActionByTag(ActionTag::LightGoingOut), nullptr);
  EXPECT_NE(second->getActionByTag(ActionTag::LightGoingOut), nullptr);
  // Hits on uncovered lights while they fade send nothing more.
  advance(0.2);
  layer->setObscaleBow(0, 2);
  layer->setObscaleBow(2, 2);
  advance(0.5);
  EXPECT_FALSE(onBoard(0));
  EXPECT_FALSE(onBoard(2));
  EXPECT_TRUE(layer->isScheduled("SetStartDrop"));
  advance(1.5);
  EXPECT_EQ(left(), 3);
}

TEST_F(ObstacleHitsTest, AFruitTreeThrowsOnItsThirdHitAndEachFruitItHitsTakesColourSix) {
  ASSERT_TRUE(play(level(board({"-41 2 5 6 2 5 6 2", "5 6 5 6 5 6 5 6"}))));
  for (int hit = 1; hit <= 2; ++hit) {
    layer->setObscaleBow(0, 2);
    waitOutMarks();
  }
  EXPECT_EQ(code(0), -43);
  layer->setObscaleBow(0, 2);
  EXPECT_EQ(code(0), -41);
  std::vector<int> aimed;
  for (int cell = 0; cell < BoardCellCount; ++cell)
    if (layer->getChildByTag(BoardTag::ThrownFruit + cell)) aimed.push_back(cell);
  ASSERT_EQ(aimed.size(), 3u);  // three different fruits
  advance(2);
  for (int cell : aimed) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(code(cell), 6);
    EXPECT_EQ(layer->board.fruitMap.find(layer->board.boardCells[cell].sprite)->code, 6);
  }
}

TEST_F(ObstacleHitsTest, AFruitTreeWithFewFruitsToAimAtThrowsAtEachOnce) {
  // One fruit of colours 1..5 only: one throw, and the throw loop ends.
  ASSERT_TRUE(play(level(board({"-43 2 6 6", "6 6 6 6"}))));
  layer->GenerateFruitMove(0);
  int thrown = 0;
  for (int cell = 0; cell < BoardCellCount; ++cell)
    thrown += layer->getChildByTag(BoardTag::ThrownFruit + cell) ? 1 : 0;
  EXPECT_EQ(thrown, 1);
  // A throw whose fruit has gone tries its right neighbour in the same row only.
  ASSERT_TRUE(play(level(board({"-43 6 6 6 6 6 6 2", "5 6 6 6 6 6 6 6"}))));
  engine::Sprite* thrownFruit = engine::Sprite::create("Fruit6.png");
  layer->addChild(thrownFruit, 2, BoardTag::ThrownFruit + 7);
  layer->removeChild(piece(7));
  layer->GenerateFruitMoveOver(thrownFruit);
  EXPECT_EQ(code(8), 5);
  EXPECT_EQ(thrownFruit->getParent(), nullptr);
}

}  // namespace
}  // namespace play_testing
