/*
 * Plays whole boards to check the bears: how they enter, lose hit points, answer attacks and die.
 * Boards are written as rows of eight cell codes, and a bear is known by its anchor cell, which is
 * both the tag of its sprite and the index of its hit points and attack count. Chains dragged
 * beside a bear send their pieces into it, and blasts strike its cells directly. Most tests first
 * let the entrance finish through playBears, then compare armature movement, label, counters and
 * targets at chosen moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Random.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"
#include "play/board/PieceMarks.h"

namespace play_testing {
namespace {

const std::string kRow = "1 1 1 1 1 1 1 1";
// A 2x2 bear anchored in cell 9, on a board of one colour, so that every refill can be chained.
const std::vector<std::string> kSmallBear = {kRow, "1 16/0/1 17 7 1 1 1 1", "1 18 19 1 1 1 1 1", kRow, kRow, kRow};
// With eight cells to a row, cell 9 is the second cell of the second row; the bear also covers 10,
// 17 and 18.
constexpr int kAnchor = 9;

class BearTest : public PlayFixture {
 protected:
  // Plays until the bears have entered and stand idle.
  BlastPlayingScene* playBears(const std::vector<std::string>& rows, const std::string& targets = "19,1") {
    if (!play(level(board(rows), targets))) return nullptr;
    // One bear needs less than 3 s to appear, show its number and fall back to its idle movement,
    // daiji.
    advance(3);
    return layer;
  }
  engine::Armature* body(int anchor = kAnchor) const {
    engine::Node* sprite = layer->getChildByTag(anchor);
    // The tag BearBody is used on two levels: for the armature on the anchor sprite, and for the
    // number label on the armature. The label therefore cannot be found without the body.
    return sprite ? sprite->getChildByTag<engine::Armature>(PieceTag::BearBody) : nullptr;
  }
  engine::Label* label(int anchor = kAnchor) const {
    engine::Armature* bear = body(anchor);
    return bear ? bear->getChildByTag<engine::Label>(PieceTag::BearBody) : nullptr;
  }
  std::string movement(int anchor = kAnchor) const {
    engine::Armature* bear = body(anchor);
    return bear ? bear->getAnimation()->getCurrentMovementName() : "";
  }
  // Returns a reference, so tests can also set the hit points to reach a late stage without
  // playing every attack.
  int& hitPoints(int anchor = kAnchor) { return layer->bears.bearHitPoints[anchor]; }
  int shelled() const {
    int count = 0;
    for (int cell = 0; cell < BoardCellCount; ++cell)
      if (engine::Node* p = piece(cell); p && p->getChildByTag(PieceTag::Shell)) ++count;
    return count;
  }
  // One move: the chain is cut, its pieces land in the bear and the board fills again.
  void attack(const std::vector<int>& cells) {
    dragCells(cells);
    // Long enough for the landings, the bear's answer and the refill, so the same cells can be
    // dragged again.
    advance(4);
  }
};

TEST_F(BearTest, BearsEnterOnceTheIntroductionHasGoneAndTheWarningStops) {
  ASSERT_TRUE(play(level(board(kSmallBear), "19,1")));
  EXPECT_NE(layer->getChildByTag(BoardTag::BearWarningTop), nullptr);
  EXPECT_EQ(body(), nullptr);
  EXPECT_GT(dueIn("StartMonsterShow"), 0);
  advance(0.3);
  EXPECT_EQ(layer->getChildByTag(BoardTag::BearWarningTop), nullptr);
  EXPECT_EQ(layer->getChildByTag(BoardTag::BearWarningBottom), nullptr);
  ASSERT_NE(body(), nullptr);
  EXPECT_EQ(movement(), "chuxian");
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(label()->getString(), "40");
  // The label exists from the start and is only scaled to nothing, so its text can be checked
  // before it is seen.
  EXPECT_EQ(label()->getScale(), 0);  // the number shows 2 s later
  advance(0.4);
  EXPECT_EQ(effectCount("Music/Monster/Chuxian.mp3"), 1);
  advance(1);
  EXPECT_EQ(movement(), "dianji");
  EXPECT_EQ(effectCount("Music/Monster/Dianji.mp3"), 1);
  advance(1);
  EXPECT_EQ(movement(), "daiji");
  EXPECT_EQ(label()->getScale(), 1);
}

TEST_F(BearTest, SeveralBearsAreEachALittleWeakerAndEnterOneAfterAnother) {
  struct Case {
    const char* board;
    std::vector<std::vector<std::string>> rows;
    // A lone big bear has 60, but 55 beside a small one; a lone small bear has 40, but 35 among
    // three. In these rows bears in later board rows enter first, and within a row the lower
    // anchor does: 21, then 0, then 3.
    std::vector<std::pair<int, int>> hitPoints;  // anchor, hit points; in order of entrance
  };
  // A big bear covers three by three cells and its anchor, code 20, is the middle one. A small
  // bear is anchored at its lowest cell, code 16.
  const std::string big0 = "24 25 26 1 1 1 1 1", big1 = "23 20/0/1 21 1 1 1 1 1", big2 = "27 22 23 1 1 1 1 1";
  const Case cases[] = {
      {"one big bear", {{big0, big1, big2, kRow}}, {{9, 60}}},
      {"a big bear and a small one",
       {{big0, big1, big2, "1 1 1 1 16/0/1 17 1 1", "1 1 1 1 18 19 1 1"}},
       {{28, 40}, {9, 55}}},
      {"three small bears",
       {{"16/0/1 17 1 16/0/1 17 1 1 1", "18 19 1 18 19 1 1 1", "1 1 1 1 1 16/0/1 17 1", "1 1 1 1 1 18 19 1"}},
       {{21, 35}, {0, 35}, {3, 35}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    ASSERT_TRUE(play(level(board(c.rows[0]), "19,1")));
    advance(0.25);
    EXPECT_EQ(layer->bears.bearCount, static_cast<int>(c.hitPoints.size()));
    for (std::size_t j = 0; j < c.hitPoints.size(); ++j) {
      const auto [anchor, expected] = c.hitPoints[j];
      SCOPED_TRACE(anchor);
      ASSERT_NE(body(anchor), nullptr);
      EXPECT_EQ(hitPoints(anchor), expected);
      EXPECT_EQ(label(anchor)->getString(), std::to_string(expected));
      if (j + 1 < c.hitPoints.size()) {
        // The next bear must still be missing now and present 0.4 s later, which fixes both the
        // order and the spacing.
        EXPECT_EQ(body(c.hitPoints[j + 1].first), nullptr);
        advance(0.4);
      }
    }
  }
}

TEST_F(BearTest, EveryPieceOfAnAttackingChainFliesIntoTheBearAndTakesAHitPoint) {
  ASSERT_TRUE(playBears(kSmallBear));
  // Seven fruits around the bear, none of them on its own cells: 40 - 7 = 33 hit points should
  // remain.
  dragCells({8, 16, 24, 25, 26, 27, 19});
  EXPECT_EQ(layer->bears.attackedBear, kAnchor);
  EXPECT_EQ(layer->bears.bearAttackCount[kAnchor], 1);
  std::vector<std::string> shown{label()->getString()};
  bool flying = false;
  for (int frame = 0; frame < 180; ++frame) {
    // Single frames are needed because a longer step could skip a number, and the label has to
    // count down one by one.
    frames(1);
    flying = flying || layer->getChildByTag(BoardTag::IntoMonster + kAnchor) != nullptr;
    if (label()->getString() != shown.back()) shown.push_back(label()->getString());
  }
  EXPECT_TRUE(flying);
  EXPECT_EQ(hitPoints(), 33);
  EXPECT_EQ(shown, (std::vector<std::string>{"40", "39", "38", "37", "36", "35", "34", "33"}));
  EXPECT_EQ(effectCount("Music/Monster/Hit.mp3"), 7);
  EXPECT_EQ(layer->bears.pendingBearHits, 0);
}

TEST_F(BearTest, ABearRagesOnItsSecondAttackCastsOnItsThirdAndDiesForItsTargetAlone) {
  ASSERT_TRUE(playBears(kSmallBear, "19,1,17,1"));
  attack({8, 16, 24});
  EXPECT_EQ(movement(), "daiji");  // a first attack goes unanswered
  dragCells({8, 16, 24});
  advance(1.8);
  // A rage has two forms chosen by a random draw, so either movement is accepted here.
  const std::set<std::string> raging{"fennu", "dianji"};
  EXPECT_TRUE(raging.count(movement())) << movement();
  advance(2.2);
  // The third attack: a locked fruit in the chain only loses its lock, and the bear still answers.
  ASSERT_NE(piece(11)->getChildByTag(PieceTag::Lock), nullptr);
  dragCells({11, 19, 27});
  advance(1.7);
  EXPECT_EQ(movement(), "fajineng_meishang");
  EXPECT_TRUE(layer->isScheduled("MonsterShowPower"));
  EXPECT_EQ(shelled(), 0);
  advance(1.7);
  // The spell strikes well after its movement began: no shell at 1.7 s, five at 3.4 s.
  EXPECT_EQ(shelled(), 5);
  // 40 - 3 - 3 - 2: the locked fruit stayed on the board, so only two pieces of the third chain
  // hit.
  EXPECT_EQ(hitPoints(), 32);

  // Down to its last three hit points, the next attack finishes it: it vanishes 0.6 s after the last landing.
  for (int cell = 0; cell < BoardCellCount; ++cell)
    if (engine::Node* p = piece(cell)) p->removeChildByTag(PieceTag::Shell);
  advance(2);
  hitPoints() = 3;
  // Held so that its removal can be seen as a missing parent after the layer has let go of it.
  engine::RefPtr<engine::Node> anchor(layer->getChildByTag(kAnchor));
  dragCells({8, 16, 24});
  advance(1.8);
  EXPECT_EQ(hitPoints(), 0);
  EXPECT_EQ(movement(), "xiaoshi_zuo");  // it stands on the left half of the screen
  EXPECT_EQ(label(), nullptr);
  // The target is not counted when the hit points run out but later, by the time the sprite has
  // gone.
  EXPECT_EQ(layer->targets.targetLeft[0], 1);
  advance(2.2);
  EXPECT_EQ(anchor->getParent(), nullptr);
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
  EXPECT_EQ(layer->targets.targetLeft[1], 1);  // a bear is no boom box
  EXPECT_EQ(layer->bears.bearCount, 0);
  // Bear cells carry codes from 16 up, so lower codes show that the freed cells hold ordinary
  // pieces again.
  for (int cell : {9, 10, 17, 18}) EXPECT_LT(layer->board.boardCells[cell].code, 16) << cell;
}

TEST_F(BearTest, TheReactionFollowsTheHitPointsAndTheAttacksSoFar) {
  struct Case {
    int hitPoints;
    int attacks;
    int draw;              // the random draw of a rage
    const char* movement;  // after the reaction
    bool casts;
  };
  const Case cases[] = {
      {40, 1, 1, "daiji", false},   {40, 2, 0, "dianji", false},           {40, 2, 1, "fennu", false},
      {40, 3, 1, "fajineng_meishang", true}, {12, 3, 1, "fajineng", true}, {12, 2, 1, "daiji", false},
      {12, 6, 1, "fajineng", true}, {0, 1, 1, "xiaoshi_zuo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hitPoints) + " hit points, attacks " + std::to_string(c.attacks));
    ASSERT_TRUE(playBears(kSmallBear));
    ASSERT_EQ(movement(), "daiji");
    hitPoints() = c.hitPoints;
    layer->bears.bearAttackCount[kAnchor] = c.attacks;
    // The scripted draw is in place for this one reaction only; the seeded source returns before
    // the next row builds its board.
    engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{c.draw}));
    layer->MonsterHurtUpdate(layer->getChildByTag(kAnchor));
    engine::setRandomSource(std::make_unique<engine::SeededRandom>(1));
    EXPECT_EQ(movement(), c.movement);
    EXPECT_EQ(layer->isScheduled("MonsterShowPower"), c.casts);
  }
}

TEST_F(BearTest, TheSpellStopsPickingWhenEveryFruitWearsAShell) {
  ASSERT_TRUE(playBears(kSmallBear));
  int fruits = 0;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    if (engine::Node* p = piece(cell); p && layer->board.boardCells[cell].code == 1) {
      piece_marks::addCentred(p, "WaiPiece.png", PieceTag::Shell, 2);
      ++fruits;
    }
  }
  // With no bare fruit left, a search that kept picking until it found one would never come back.
  layer->MonsterShowPower(0);  // it returns, having shelled nothing twice
  EXPECT_EQ(shelled(), fruits);
}

TEST_F(BearTest, BlastsOnAnyCellOfTheBearTakeAHitPointEach) {
  const std::vector<std::string> bigBear = {"24 25 26 1 1 1 1 1", "23 20/0/1 21 1 1 1 1 1", "27 22 23 1 1 1 1 1", kRow,
                                            kRow};
  ASSERT_TRUE(playBears(bigBear));
  int expected = 60;
  // All nine cells lead to the same anchor's count, which goes from 60 to 51; the cut piece below
  // makes it 50.
  for (int cell : {0, 1, 2, 8, 9, 10, 16, 17, 18}) {
    SCOPED_TRACE(cell);
    layer->MonsterSpecialHit(cell);
    EXPECT_EQ(hitPoints(), --expected);
  }
  // A blast that reaches a cell of the bear comes the same way.
  layer->FruitCutedBow(piece(17));
  EXPECT_EQ(hitPoints(), --expected);
  EXPECT_EQ(label()->getString(), std::to_string(expected));

  // The last hit point, with no piece on its way: the bear dies at once and leaves 2 s later.
  hitPoints() = 1;
  engine::RefPtr<engine::Node> anchor(layer->getChildByTag(kAnchor));
  layer->MonsterSpecialHit(16);
  EXPECT_EQ(hitPoints(), 0);
  EXPECT_EQ(movement(), "xiaoshi_zuo");
  layer->MonsterSpecialHit(16);  // a vanishing bear takes nothing more
  EXPECT_EQ(effectCount("Music/Monster/Xiaoshi.mp3"), 1);
  // The two steps bracket the 2 s: the sprite is still there at 1.95 s and gone at 2.05 s.
  advance(1.95);
  EXPECT_TRUE(anchor->getParent());
  advance(0.1);
  EXPECT_EQ(anchor->getParent(), nullptr);
  EXPECT_EQ(layer->targets.targetLeft[0], 0);
}

TEST_F(BearTest, ABearInTheFirstCellIsNeverAttackedByAChainButBlastsStillHitIt) {
  ASSERT_TRUE(playBears({"16/0/1 17 1 1 1 1 1 1", "18 19 1 1 1 1 1 1", kRow, kRow}));
  dragCells({2, 10, 18});
  // Zero is also this bear's anchor, so this value alone does not tell whether it was attacked;
  // the untouched 40 hit points below do.
  EXPECT_EQ(layer->bears.attackedBear, 0);
  advance(2);
  EXPECT_EQ(hitPoints(0), 40);
  layer->MonsterSpecialHit(1);
  EXPECT_EQ(hitPoints(0), 39);
}

}  // namespace
}  // namespace play_testing
