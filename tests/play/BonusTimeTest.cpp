/*
 * Drives the bonus that follows a won level: balls left on the board blast first, then each
 * remaining move becomes an arrow that turns a fruit into a line clearer, and finally
 * LevelShowOver is scheduled. A test puts the scene in the won state, calls a scheduler callback
 * directly with a zero delta, and then advances the clock to watch the scheduled steps hand over
 * to one another. State is read from the layer's own fields, its tagged children and the recorded
 * sound effects. Nodes that will leave the scene are held in a RefPtr beforehand, because their
 * parent is checked after removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/Menu.h"
#include "play/board/BoardTags.h"
#include "play/board/PieceMarks.h"
#include "play/specials/SparkFlight.h"

namespace play_testing {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSkipButton = 222;
const char* const kRow = "1 2 3 1 2 3 1 2";

class BonusTimeTest : public PlayFixture {
 protected:
  // A level (not the first) won with moves left, as the level's end leaves it for the bonus.
  void winWith(int moves, const std::vector<std::string>& rows = {kRow, kRow, kRow}) {
    ASSERT_TRUE(play(level(board(rows), "6,10", 20), 2, 1));
    // Set by hand after play has started, so the test need not play the level to its win; this
    // count replaces the 20 moves the level was given.
    layer->level.movesLeft = moves;
    layer->end.levelOver = 1;
    layer->end.endHandled = 1;
  }
  struct Arrow {
    engine::Armature* node;
    spark_flight::Aim aim;
  };
  // Lists the arrows in the order of the layer's children; a caller may take the last entry as the
  // newest arrow.
  std::vector<Arrow> arrows() const {
    std::vector<Arrow> found;
    for (engine::Node* child : layer->getChildren()) {
      auto* armature = dynamic_cast<engine::Armature*>(child);
      const spark_flight::Aim aim = spark_flight::aimOf(child->getTag());
      // The aim is decoded from the tag alone, so the type and armature name are checked as well,
      // to keep out other children whose tags might decode to an aim.
      if (armature && armature->getArmatureName() == "Moves_Arrow" && aim.kind != spark_flight::Kind::None)
        found.push_back({armature, aim});
    }
    return found;
  }
  // Clockwise degrees in [0, 360).
  static double normalised(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }
  bool onBoard(const engine::Node* node) const {
    for (const BoardCell& cell : layer->board.boardCells)
      if (cell.sprite == node) return true;
    return false;
  }
  engine::Menu* menu() const { return layer->level.controlMenu; }
  bool active(int cell) const { return piece(cell)->getActionByTag(ActionTag::SpecialIdle) != nullptr; }
  // Each cell has its own ray tag, the base plus the cell number, so a cell adds at most one to
  // the count.
  int rays() const {
    int count = 0;
    for (int cell = 0; cell < BoardCellCount; ++cell) count += layer->getChildByTag(BoardTag::ColourBallRay + cell) ? 1 : 0;
    return count;
  }
};

TEST_F(BonusTimeTest, EachMoveLeftFliesToAFruitAsAnArrowAndTheLineClearersItMakesFire) {
  winWith(3);
  layer->BlastTimeStart(0);
  EXPECT_EQ(effectCount("Music/BlastTime.mp3"), 1);
  // Three moves: no banner and no skip; the specials' phase finds none and the moves' phase starts.
  EXPECT_EQ(layer->getChildByTag(BoardTag::Notice), nullptr);
  EXPECT_EQ(effectCount("Music/WowAwesome.mp3"), 0);
  EXPECT_TRUE(layer->isScheduled("BlastTimeEachCheck1"));

  // Held, so that a fruit that has gone is never mistaken for a new one.
  std::vector<std::pair<engine::RefPtr<engine::Node>, spark_flight::Kind>> aimedAt;
  // With the steps in the loop, the samples fall at 0.4, 0.75 and 1.1 s, and each must find
  // exactly one more move spent.
  advance(0.3);
  for (int move = 1; move <= 3; ++move) {
    SCOPED_TRACE(move);
    advance(move == 1 ? 0.1 : 0.35);
    EXPECT_EQ(layer->level.movesLeft, 3 - move);
    const std::vector<Arrow> flying = arrows();
    ASSERT_FALSE(flying.empty());
    const Arrow& newest = flying.back();
    engine::Node* fruit = piece(newest.aim.cell);
    ASSERT_NE(fruit, nullptr);
    aimedAt.emplace_back(fruit, newest.aim.kind);
    // The arrow leaves the moves counter pointing at its fruit.
    const engine::Vec2 way = fruit->getPosition() - engine::Vec2(375, 730);
    // atan2 gives counterclockwise radians while rotation is in clockwise degrees, hence the minus
    // sign. A fruit straight below the counter has way (0, -h): atan2 gives -90 degrees, so the
    // arrow must be turned by 90.
    const double towards = -std::atan2(way.y, way.x) * 180 / M_PI;
    EXPECT_NEAR(normalised(newest.node->getRotation()), normalised(towards), 0.05);
  }
  std::set<const engine::Node*> fruits;
  for (const auto& [fruit, kind] : aimedAt) fruits.insert(fruit.get());
  // Three different nodes means no two moves chose the same fruit.
  ASSERT_EQ(fruits.size(), 3u);

  // Each fruit becomes the arrow's line clearer, which is fired and leaves the board.
  std::set<const engine::Node*> marked;
  // Besides answering whether every fruit has gone, each poll records the marks seen so far. The
  // loop must not stop early: a mark is there only for part of the wait, so a fruit skipped in one
  // poll might never be recorded.
  auto allFired = [&] {
    bool fired = true;
    for (const auto& [fruit, kind] : aimedAt) {
      const int mark = kind == spark_flight::Kind::Vertical ? PieceTag::VerticalLine : PieceTag::HorizontalLine;
      if (fruit->getChildByTag(mark)) marked.insert(fruit.get());
      fired = fired && !onBoard(fruit.get());
    }
    return fired;
  };
  ASSERT_TRUE(advanceUntil(5, allFired));
  EXPECT_EQ(marked.size(), 3u);

  EXPECT_TRUE(advanceUntil(5, [&] { return layer->isScheduled("LevelShowOver"); }));
}

TEST_F(BonusTimeTest, TheLevelIsHandedToItsEndOnce) {
  winWith(0);
  // The specials' tick finds nothing left and asks for the end; it comes.
  layer->BlastTimeCheck(0);
  EXPECT_NEAR(dueIn("LevelShowOver"), 1.2, kFrame);
  advance(1.3);
  // The end must have run and cleared its schedule by now; otherwise the checks below could not
  // tell a second request from the first.
  ASSERT_FALSE(layer->isScheduled("LevelShowOver"));
  // The line clearers' tick, later finding none either, asks for no second end; nor does a skip.
  layer->BlastTimeArr1(0);
  layer->BlastTimeJump(nullptr);
  EXPECT_FALSE(layer->isScheduled("LevelShowOver"));
  EXPECT_FALSE(layer->isScheduled("BlastTimeArr1"));
}

TEST_F(BonusTimeTest, TenMovesLeftShowTheBannerAndAfterThreeSecondsTheSkipEndsTheBonus) {
  winWith(10);
  // A non-zero value, so that the reset to 0 checked once the three seconds are over can be seen.
  layer->record.eggRate = 5;
  layer->BlastTimeStart(0);
  EXPECT_EQ(effectCount("Music/WowAwesome.mp3"), 1);
  EXPECT_NE(layer->getChildByTag(BoardTag::Notice), nullptr);
  EXPECT_EQ(layer->scoreBar.starBarTarget, 100);
  // The two advances total 2.9 and then 3.05 s, one sample on each side of the three-second
  // banner.
  advance(2.9);
  EXPECT_FALSE(layer->isScheduled("BlastTimeCheck"));
  EXPECT_EQ(menu()->getChildByTag(kSkipButton), nullptr);
  advance(0.15);
  EXPECT_EQ(layer->record.eggRate, 0);
  ASSERT_NE(menu()->getChildByTag(kSkipButton), nullptr);
  auto* skip = layer->getChildByTag<engine::Armature>(BoardTag::SkipAnimation);
  ASSERT_NE(skip, nullptr);
  engine::RefPtr<engine::Armature> held(skip);
  advance(0.1);

  const int score = layer->cut.totalScore;
  tap(240, 250);
  // 180 points for each of the ten moves. The moves are scored but not spent, so movesLeft stays
  // at 10.
  EXPECT_EQ(layer->cut.totalScore, score + 1800);
  EXPECT_EQ(layer->level.movesLeft, 10);
  EXPECT_EQ(menu()->getChildByTag(kSkipButton), nullptr);
  EXPECT_EQ(skip->getAnimation()->getCurrentMovementName(), "xiaoshi");
  EXPECT_NEAR(dueIn("LevelShowOver"), 1.2, 2 * kFrame);
  // Still short of the 1.2 s until the end, yet long enough for arrows to have appeared had the
  // moves' phase gone on.
  advance(1);
  EXPECT_TRUE(arrows().empty());
  EXPECT_EQ(layer->level.movesLeft, 10);
  EXPECT_EQ(skip->getParent(), nullptr);
}

TEST_F(BonusTimeTest, TheSkipScoresEveryMoveLeftAndNeverLowersTheStars) {
  struct Case {
    int score;
    int moves;
    int starsBefore;
    int scoreAfter;
    int starsAfter;  // the stars' scores are 100, 200 and 300
  };
  // Each move adds 180, and the stars follow the new score unless more were already held. From
  // 150, one move gives 330 and three stars; from 40 it gives 220 and two. From 50 it gives 230,
  // worth two stars, but the three held before stay.
  const Case cases[] = {{0, 6, 0, 1080, 3}, {0, 1, 0, 180, 0}, {150, 1, 1, 330, 3}, {50, 1, 3, 230, 3},
                        {40, 1, 1, 220, 2}};
  for (const Case& c : cases) {
    // Packs both inputs into one number: a score of 150 with one move is traced as 1150.
    SCOPED_TRACE(c.score + 1000 * c.moves);
    winWith(c.moves);
    layer->cut.totalScore = c.score;
    layer->scoreBar.starCount = c.starsBefore;
    layer->BlastTimeJump(nullptr);
    EXPECT_EQ(layer->cut.totalScore, c.scoreAfter);
    EXPECT_EQ(layer->scoreBar.starCount, c.starsAfter);
    EXPECT_FALSE(layer->isScheduled("BlastTimeEachCheck1"));
    EXPECT_TRUE(layer->isScheduled("LevelShowOver"));
  }
}

TEST_F(BonusTimeTest, MovesThatFindNoFruitAreScoredAndTheBonusGoesOn) {
  // The board holds just two fruits for three moves.
  winWith(3, {"1 2"});
  layer->BlastTimeStart(0);
  ASSERT_TRUE(advanceUntil(1.5, [&] { return layer->level.movesLeft == 0; }));
  // Two fruits took a move each; the third move found none.
  EXPECT_EQ(layer->cut.totalScore, 180);
  // Both arrows are still in flight when the last move is used up, so the 180 points come from the
  // third move alone.
  EXPECT_EQ(arrows().size(), 2u);
  EXPECT_TRUE(layer->isScheduled("BlastTimeArr1"));
  EXPECT_TRUE(advanceUntil(8, [&] { return layer->isScheduled("LevelShowOver"); }));
}

TEST_F(BonusTimeTest, TwoBallsLeftAtTheWinAreFiredByOneTickTheSecondAfterTheFirst) {
  // Cells are numbered along rows of eight, so the 13 in row 1, column 1 is cell 9 and the one in
  // row 5, column 6 is cell 46.
  winWith(3, {kRow, "1 13 3 1 2 3 1 2", kRow, kRow, kRow, "1 2 3 1 2 3 13 2"});
  layer->BlastTimeStart(0);
  for (int cell : {9, 46}) EXPECT_NE(piece(cell)->getChildByTag(PieceTag::Highlight), nullptr);
  advance(0.1);
  EXPECT_TRUE(active(9));
  EXPECT_FALSE(active(46));
  // The colour struck is one of the three on the board; which one is left open.
  EXPECT_GE(layer->colourBall.colourBallColour, 1);
  EXPECT_LE(layer->colourBall.colourBallColour, 3);
  // At 1.25 s the second ball has joined in, while the first still counts as in action.
  advance(1.15);
  EXPECT_TRUE(active(46));
  EXPECT_EQ(layer->colourBall.ballsInAction, 2);
  // Both go, and the bonus goes on to the moves and to the level's end.
  ASSERT_TRUE(advanceUntil(15, [&] { return layer->isScheduled("LevelShowOver"); }));
  EXPECT_TRUE(advanceUntil(4, [&] { return !layer->isScheduled("LevelShowOver"); }));
  for (int cell : {9, 46}) EXPECT_NE(layer->board.boardCells[cell].code, 13);
}

TEST_F(BonusTimeTest, ABallMetWhileAnotherBlastsFliesIntoItAndTheOtherStrikesEveryColour) {
  winWith(3, {kRow, "1 13 3 1 2 3 1 2", kRow, kRow, "1 2 3 1 2 3 13 2"});
  engine::Node* blasting = piece(9);
  engine::RefPtr<engine::Node> joining(piece(38));
  // The highlight and chain colour are set up by hand so that FruitCutedBow starts this ball as if
  // a chain of colour 2 had set it off.
  piece_marks::addCentred(blasting, "HLight_Bomb.png", PieceTag::Highlight, 1);
  layer->chain.ChainType = 2;
  layer->FruitCutedBow(blasting);
  ASSERT_EQ(layer->colourBall.firstBallCell, 9);

  // The tick meets the ball on cell 38 while cell 9 is blasting, and records 9 as the cell it
  // flies to.
  layer->BlastTimeCheck(0);
  EXPECT_EQ(layer->colourBall.secondBallCell, 9);
  advance(0.35);
  EXPECT_EQ(joining->getParent(), nullptr);
  EXPECT_NE(layer->board.boardCells[38].sprite, joining.get());
  EXPECT_NEAR(blasting->getScale(), 1.3f, 0.01);

  ASSERT_TRUE(advanceUntil(2, [&] { return effectCount("Music/lighting_run.mp3") == 1; }));
  EXPECT_EQ(piece(9), blasting);
  int fruits = 0;
  for (const BoardCell& cell : layer->board.boardCells) fruits += cell.code >= 1 && cell.code <= 6 ? 1 : 0;
  // One ray for every fruit on the board, whatever its colour, rather than for colour 2 alone.
  EXPECT_EQ(rays(), fruits);
}

TEST_F(BonusTimeTest, ABallOfALevelWithoutColoursStrikesNothingAndStillGoes) {
  winWith(3, {kRow, "1 13 3 1 2 3 1 2"});
  // With no level colours and no chain colour, the ball has nothing to choose from and its colour
  // stays 0.
  layer->board.levelColourCount = 0;
  layer->board.levelColours = {};
  layer->chain.ChainType = 0;
  engine::RefPtr<engine::Node> ball(piece(9));
  layer->BlastTimeStart(0);
  ASSERT_TRUE(advanceUntil(2, [&] { return effectCount("Music/lighting_run.mp3") == 1; }));
  EXPECT_EQ(layer->colourBall.colourBallColour, 0);
  EXPECT_EQ(rays(), 0);
  EXPECT_NEAR(dueIn("LightBowType"), 0.4, kFrame);
  advance(0.5);
  EXPECT_FALSE(onBoard(ball.get()));
  // The left neighbour of cell 9 keeps its fruit, since only the ball itself went.
  EXPECT_EQ(layer->board.boardCells[8].code, 1);
}

}  // namespace
}  // namespace play_testing
