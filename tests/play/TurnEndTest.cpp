/*
 * Checks what happens on the board between the end of one move and the start of the next: praise,
 * bomb countdowns, spreading honey and brambles, the knife of a red circle, freed monsters, snails
 * and the search for a bear. Some tests drag a chain and let the turn run, while others write the
 * cells, sprites and counters themselves and call a single step. Table-driven tests that need a
 * fresh board start a new level for each case, so pieces must be fetched again after play().
 * Pictures in flight to a target matter throughout, since several steps treat them differently
 * from pieces at rest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PlayFixture.h"
#include "app/GlobalData.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/board/BoardTags.h"
#include "play/hud/ShowLevelTime.h"

namespace play_testing {
namespace {

class TurnEndTest : public PlayFixture {
 protected:
  // Null and nodes that are not sprites give an empty name, so a missing child fails a comparison
  // instead of crashing.
  static std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "";
  }
  // A picture on its flight to a target, as the blasts send honey and brambles.
  void flying(const char* picture) {
    engine::Sprite* flyer = engine::Sprite::create(picture);
    // A fatal assertion only leaves this helper, not the test that called it, and it needs the
    // helper to return void.
    ASSERT_NE(flyer, nullptr);
    layer->addChild(flyer, 3);
    // Five seconds is longer than the steps under test take, so the picture stays in the air until
    // a test deliberately advances past it.
    auto* flight = engine::MoveBy::create(5, {0, 100});
    // The tag on the action is what marks the picture as being on its way to a target; the
    // movement alone would not tell it from other motion.
    flight->setTag(ActionTag::TargetFlight);
    flyer->runAction(flight);
  }
  // A bomb needs both the counter and the mark on its piece. With the counter alone the turn end
  // drops the entry, as the cell 20 case below shows.
  void makeBomb(int cell, int count) {
    layer->bombs.bombCountdown[cell] = count;
    layer->SetBombFruit(cell, count);
  }
};

TEST_F(TurnEndTest, APraiseForLongChainsAndManySpecials) {
  struct Case {
    int chainLength;
    int specials;
    const char* sound;  // nullptr: no praise
  };
  // The thresholds are 8, 10 and 12 pieces or 2, 3 and 4 specials. The rows with 7 pieces and with
  // 1 special sit just below the lowest ones and must stay silent.
  const Case cases[] = {{7, 0, nullptr},          {8, 0, "Music/Great.mp3"},  {10, 0, "Music/Cool.mp3"},
                        {12, 0, "Music/Awesome.mp3"}, {3, 2, "Music/Great.mp3"}, {3, 3, "Music/Cool.mp3"},
                        {3, 4, "Music/Awesome.mp3"}, {3, 1, nullptr}};
  ASSERT_TRUE(play(level(board({"1 2 3 1"}))));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chainLength << " pieces, " << c.specials << " specials");
    // All cases share one level, so sounds left from the case before would be counted again.
    audio().clear();
    layer->turn.praisedMove = {c.chainLength, c.specials, true};
    layer->ShowGoodTip(0);
    // Counting all three sounds together proves that a higher praise replaces the lower ones: 12
    // pieces also pass 8 and 10, yet only one sound may play.
    const int praises = effectCount("Music/Great.mp3") + effectCount("Music/Cool.mp3") + effectCount("Music/Awesome.mp3");
    EXPECT_EQ(praises, c.sound ? 1 : 0);
    if (c.sound) {
      EXPECT_EQ(effectCount(c.sound), 1);
    }
  }
}

// Bombs of colour 4 in the third row; the chain of 1s on top cuts.
const std::vector<std::string> kBombRows = {"1 1 1 2 3 2 3 2", "2 3 2 3 2 3 2 3", "94 94 94 94 3 2 3 2"};

TEST_F(TurnEndTest, ACutMoveCountsEveryBombDownItsBadgeRedWithFourLeftAndExplodesTheLastOne) {
  ASSERT_TRUE(play(level(board(kBombRows), "3,30")));
  // One move turns these into 5, 4, 1 and 0: just above the red ring's limit, exactly on it, below
  // it, and exploded.
  const int counts[] = {6, 5, 2, 1};
  // Rows are eight cells wide, so the third row starts at cell 16.
  for (int k = 0; k < 4; ++k) makeBomb(16 + k, counts[k]);
  // A counter left on a cell whose piece carries no bomb mark is no bomb.
  layer->bombs.bombCountdown[20] = 1;
  // Held because the exploding piece leaves the layer, and its parent is asked for afterwards.
  engine::RefPtr<engine::Node> exploding(piece(19));
  engine::RefPtr<engine::Node> plain(piece(20));

  dragCells({0, 1, 2});
  // The countdown runs at the turn end, not at the release, so the test waits for cell 16 to go
  // from 6 to 5 and then expects the other bombs to have been counted too.
  ASSERT_TRUE(advanceUntil(2, [this] { return layer->bombs.bombCountdown[16] == 5; }));
  struct Badge {
    int cell;
    const char* picture;
    bool ring;
  };
  for (const Badge& b : {Badge{16, "Bomb_Num_5.png", false}, Badge{17, "Bomb_Num_4.png", true}, Badge{18, "Bomb_Num_1.png", true}}) {
    SCOPED_TRACE(b.cell);
    const engine::Node* badge = piece(b.cell)->getChildByTag(PieceTag::BombNumber);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(pictureOf(badge), b.picture);
    ASSERT_EQ(badge->getChildrenCount(), b.ring ? 1u : 0u);
    if (b.ring) {
      const engine::Node* ring = badge->getChildren().front();
      EXPECT_EQ(pictureOf(ring), "Bomb_Num_RedCircle.png");
      // The ring's place follows from the badge's own width, so it shifts with the width of the
      // digit picture.
      EXPECT_EQ(ring->getPosition(), engine::Vec2(badge->getContentSize().width * 0.25f + 5, 23));
    }
  }
  EXPECT_EQ(layer->bombs.bombCountdown[17], 4);
  EXPECT_EQ(layer->bombs.bombCountdown[18], 1);

  // The last one explodes: the loss by a bomb, its offer 2 s later.
  EXPECT_EQ(layer->bombs.bombCountdown[19], 0);
  EXPECT_EQ(exploding->getParent(), nullptr);
  EXPECT_EQ(effectCount("Music/Bomb.mp3"), 1);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(layer->end.endHandled, 1);
  EXPECT_EQ(GlobalData::instance().GetFailType(), FailType::Bomb);
  // The tolerance covers the frame in which the wait above noticed the countdown.
  EXPECT_NEAR(dueIn("MovesZeroToOver"), 2, 0.02);
  // The counter without a bomb goes, its fruit stays.
  EXPECT_EQ(layer->bombs.bombCountdown[20], -1);
  EXPECT_EQ(plain->getParent(), static_cast<engine::Node*>(layer));
}

TEST_F(TurnEndTest, BombsCountOnlyMovesThatCutAChainEvenWhenTheNextFingerComesEarly) {
  ASSERT_TRUE(play(level(board(kBombRows), "3,30")));
  makeBomb(16, 6);
  // A chain of two is let go: no move, no countdown.
  dragCells({0, 1});
  advance(1.5);
  EXPECT_EQ(layer->bombs.bombCountdown[16], 6);

  // A fresh chain started between the turn end and its praise does not rob the cut move of its countdown.
  dragCells({0, 1, 2});
  // cutRunning back at 0 marks the turn end; the next drag has to start right here to fall before
  // the praise.
  ASSERT_TRUE(advanceUntil(1, [this] { return layer->level.cutRunning == 0; }));
  // Cells 3 and 10 both hold a 2 and touch diagonally. The finger stays down, so this chain is
  // still being drawn while the earlier move is counted.
  dragCells({3, 10}, false);
  advance(0.5);
  EXPECT_EQ(layer->bombs.bombCountdown[16], 5);
  EXPECT_EQ(layer->chain.chainLength, 2);
}

TEST_F(TurnEndTest, HoneySpreadsOntoAPlainFruitBesideItAndTheTargetFollowsTheHoney) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int spreadsInto;  // -1: nowhere
    int left;
    bool honeyFlying = false;
  };
  // The last number is the honey present after the step, not the 9 asked for by the level. One
  // honey that spreads gives 2, a monster and its new honey also give 2, and two locked ones plus
  // one in the air give 3.
  const Case cases[] = {
      {"onto its only fruit", {"-10 1"}, 1, 2},
      {"a honey monster too", {"-9 1"}, 1, 2},
      {"never onto the top-left cell", {"1 -10"}, -1, 1},
      {"not from under a lock", {"-10/0/0/1 1"}, -1, 1},
      {"not onto a shell or a bomb", {"101 -10 91"}, -1, 1},
      {"honey in the air still counts", {"-10/0/0/1 -10/0/0/1", "2 3"}, -1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows), "-10,9")));
    if (c.honeyFlying) flying("Diffuse.png");
    // Fetched before the step, since afterwards the cell holds the honey's sprite and the old
    // fruit could no longer be reached through it.
    engine::RefPtr<engine::Node> fruit(c.spreadsInto >= 0 ? piece(c.spreadsInto) : nullptr);
    layer->DiffussionTheCube();
    if (c.spreadsInto >= 0) {
      EXPECT_EQ(layer->board.boardCells[c.spreadsInto].code, -10);
      EXPECT_EQ(pictureOf(piece(c.spreadsInto)), "Diffuse.png");
      // The covered fruit is not removed at once: it plays out its own action beside the new honey
      // and is gone within 0.4 s.
      EXPECT_NE(fruit->getActionByTag(ActionTag::HoneyCover), nullptr);
      advance(0.4);
      EXPECT_EQ(fruit->getParent(), nullptr);
    }
    EXPECT_EQ(layer->targets.targetLeft[0], c.left);
    EXPECT_EQ(layer->level.levelHud->getTargetLabel(0)->getString(), std::to_string(c.left));
  }
}

TEST_F(TurnEndTest, BramblesWarnThenGrowButNeverIntoTheTopLeftCellOrOntoHoneyAndKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // With 0 a bramble first gives a warning and grows only if a warning is already there; with 1
    // it grows straight away.
    int mode;
    bool warned;      // the bramble's piece already carries a warning
    int warns;        // the cell whose piece is warned, -1 none
    int growsInto;    // -1 nowhere
    int left;         // the bramble target afterwards
  };
  // The target is rewritten from the brambles present only when one warns or grows: 1 after a
  // warning, 2 after growth. Where neither is possible it keeps the 7 from the level.
  const Case cases[] = {
      {"a warning on the bramble's own piece", {"1/10 2"}, 0, false, 0, -1, 1},
      {"growth onto the fruit beside", {"1/10 2"}, 1, false, -1, 1, 2},
      {"a warned bramble grows instead", {"1/10 2"}, 0, true, -1, 1, 2},
      {"never into the top-left cell", {"2 1/10"}, 1, false, -1, -1, 7},
      {"honey and keys keep it off", {"1/10 -10", "15 ."}, 1, false, -1, -1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(c.rows), "10,7")));
    // A bare node is enough, because an earlier warning is recognised by its tag. A warning made
    // by the step itself is an armature, which the cast below insists on.
    if (c.warned) piece(0)->addChild(engine::Node::create(), 5, PieceTag::BrambleWarning);
    layer->BarmbleTheCube(c.mode);
    for (int cell = 0; cell < 3; ++cell) {
      if (cell == c.warns) {
        EXPECT_NE(dynamic_cast<engine::Armature*>(piece(cell)->getChildByTag(PieceTag::BrambleWarning)), nullptr);
      } else if (!c.warned && piece(cell)) {
        EXPECT_EQ(piece(cell)->getChildByTag(PieceTag::BrambleWarning), nullptr) << cell;
      }
    }
    if (c.growsInto >= 0) {
      EXPECT_NE(layer->getChildByTag(BoardTag::Brambles + c.growsInto), nullptr);
    }
    // Counting over the whole board catches growth into a cell that the case did not expect, not
    // just a missing one.
    int brambles = 0;
    for (int cell = 0; cell < BoardCellCount; ++cell) brambles += layer->getChildByTag(BoardTag::Brambles + cell) ? 1 : 0;
    EXPECT_EQ(brambles, c.growsInto >= 0 ? 2 : 1);
    EXPECT_EQ(layer->targets.targetLeft[0], c.left);
  }
}

TEST_F(TurnEndTest, TheLastBrambleGoneLosesTheLevelOnceItsPictureHasLanded) {
  // A chain left to draw, so the board is not lost for want of one meanwhile.
  ASSERT_TRUE(play(level(board({"1/10 2 3", "4 4 4"}), "10,1")));
  // The board now has no bramble while the target still wants one. The only remaining picture is
  // in the air, and the loss must wait for it.
  layer->removeChildByTag(BoardTag::Brambles + 0);
  flying("Brambles_1.png");
  layer->BarmbleTheCube(0);
  EXPECT_EQ(layer->end.endHandled, 0);
  EXPECT_FALSE(layer->isScheduled("MovesZeroToOver"));

  // Just past the 5 s flight. The same call that did nothing before now finds neither a bramble
  // nor a picture on its way, and starts the loss.
  advance(5.1);
  layer->BarmbleTheCube(0);
  EXPECT_EQ(layer->end.endHandled, 1);
  EXPECT_FALSE(layer->isTouchEnabled());
  EXPECT_EQ(GlobalData::instance().GetFailType(), FailType::OutOfMoves);
  EXPECT_NEAR(dueIn("MovesZeroToOver"), 1, 0.02);
  EXPECT_EQ(layer->level.mascotArmature->getAnimation()->getCurrentMovementIndex(), 3);
}

TEST_F(TurnEndTest, ARedCircleSpinsAKnifeInPlaceOfOneStillOutAndTheTurnEndsAgainAfterIt) {
  ASSERT_TRUE(play(level(board({"1 2 3 1", "2 3 1 2"}))));
  engine::Sprite* circle = engine::Sprite::create("Red_Circle.png");
  // Place and scale are chosen to be recognisable, because the knife has to take both over from
  // the circle.
  circle->setPosition(100, 300);
  circle->setScale(1.2f);
  layer->addChild(circle, -3);
  layer->chain.redCircleSprite = circle;
  engine::RefPtr<engine::Sprite> orphan(engine::Sprite::create("FireKnife.png"));
  layer->addChild(orphan.get(), -2);
  // A knife left from before. It must be taken off the layer before the field gets the new one, or
  // nothing would point to it any more and it would stay on the screen.
  layer->turn.knifeSprite = orphan.get();
  // A cut is marked as running, so the test can see that the turn end is put off until the knife
  // is done.
  layer->level.cutRunning = 1;

  layer->SetStartDrop(0);
  EXPECT_EQ(orphan->getParent(), nullptr);
  engine::Sprite* knife = layer->turn.knifeSprite;
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->getPosition(), engine::Vec2(100, 300));
  EXPECT_FLOAT_EQ(knife->getScale(), 1.2f);
  // Cleared together with the start of the knife; otherwise the repeated turn end would find the
  // circle again and spin another one.
  EXPECT_EQ(layer->chain.redCircleSprite, nullptr);
  EXPECT_EQ(layer->level.cutRunning, 1);
  EXPECT_EQ(effectCount("Music/Red_Bomb.mp3"), 1);
  EXPECT_EQ(layer->end.levelQuestCounters[14], 1);

  // 0.95 s in all, enough for the knife to finish and for the second turn end, which finds no
  // circle and lets the cut end.
  advance(0.8 + 0.1 + 0.05);
  EXPECT_EQ(layer->turn.knifeSprite, nullptr);
  EXPECT_EQ(layer->level.cutRunning, 0);
}

TEST_F(TurnEndTest, ABlueMonsterGoesFreeOnceNoIntactIceIsLeftAroundIt) {
  // Nine covered cells, and the 5 in the middle puts the monster on cell 9 along with its ice, as
  // the loop below finds ice on all nine.
  const std::vector<std::string> rows = {"1/1 2/1 3/1", "2/1 3/5 1/1", "3/1 1/1 2/1"};
  struct Case {
    const char* what;
    int intactIce;  // cells whose ice stays; the rest is gone or flying
    bool freed;
  };
  // -1 matches no cell, so in the second case eight covers are removed and that of cell 18 is in
  // flight. Ice in flight counts as gone, so the monster goes free.
  for (const Case& c : {Case{"one cover intact", 1, false}, Case{"the last one flying", -1, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(rows), "16,1")));
    for (int cell : {0, 1, 2, 8, 9, 10, 16, 17, 18}) {
      engine::Node* ice = layer->getChildByTag(BoardTag::Ice + cell);
      ASSERT_NE(ice, nullptr);
      if (cell == c.intactIce) continue;
      if (cell == 18) {
        auto* flight = engine::MoveBy::create(5, {0, 1});
        flight->setTag(ActionTag::TargetFlight);
        ice->runAction(flight);
      } else {
        ice->removeFromParent();
      }
    }
    layer->JudgeBigFlyBow();
    // The tagged monster is gone in the same call, whereas the target falls only when the flight
    // has landed.
    EXPECT_EQ(layer->getChildByTag(BoardTag::BlueMonster + 9) == nullptr, c.freed);
    EXPECT_EQ(layer->end.levelQuestCounters[5], c.freed ? 1 : 0);
    if (c.freed) {
      advance(0.5 + 1.7 + 0.1);
      EXPECT_EQ(layer->targets.targetLeft[0], 0);
    }
  }
}

TEST_F(TurnEndTest, ASnailHitThisMoveStaysAtItsSecondStageUntilAMoveMissesIt) {
  ASSERT_TRUE(play(level(board({"1 -46 2"}))));
  engine::Sprite* snail = layer->board.boardCells[1].sprite;
  ASSERT_NE(snail, nullptr);
  // A piece's code is kept both in its cell and in the fruit map. Both are changed together here,
  // and both must have returned to -46 at the end.
  layer->board.boardCells[1].code = -47;
  layer->board.fruitMap.find(snail)->code = -47;
  // 1 marks the snail as hit in this move. The first check only uses up the mark and leaves -47;
  // the second finds no mark and takes the snail back to -46.
  snail->setUserData(1);
  layer->CheckTheCubeChange(0);
  EXPECT_EQ(layer->board.boardCells[1].code, -47);
  EXPECT_EQ(snail->getUserData(), 0);

  layer->CheckTheCubeChange(0);
  EXPECT_EQ(layer->board.boardCells[1].code, -46);
  EXPECT_EQ(layer->board.fruitMap.find(snail)->code, -46);
  auto* animation = dynamic_cast<engine::Armature*>(snail->getChildByTag(PieceTag::Inner));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->getAnimation()->getCurrentMovementIndex(), 2);
}

// Both big pieces use the codes 16 to 19, so only the ground under the anchor tells the bear from
// the boom box.
TEST_F(TurnEndTest, TheBearBesideTheChainIsFoundByItsAnchor) {
  // A 2x2 bear (louver ground under its anchor, cell 9) and a 2x2 boom box (cell 13).
  const std::vector<std::string> rows = {"1 1 1 2 1 1 2 3", "2 16/0/1 17 2 3 16 17 1", "3 18 19 3 2 18 19 2"};
  struct Case {
    const char* what;
    std::vector<int> chain;
    int found;
  };
  // Cell 1 lies directly above the anchor at 9. Cell 5 lies above 13, which is a boom box and is
  // passed over. Cell 0 touches cell 9 only at a corner, and that does not count as beside.
  const Case cases[] = {
      {"a chained piece above the bear", {0, 1}, 9},
      {"a chained piece beside the boom box only", {4, 5}, -1},
      {"no multi-cell piece beside the chain", {0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(play(level(board(rows))));
    // -1 marks unused places, so the whole array is cleared before the short chain is written in;
    // a leftover cell would be searched as well.
    layer->chain.chainCells.fill(-1);
    for (std::size_t k = 0; k < c.chain.size(); ++k) layer->chain.chainCells[k] = c.chain[k];
    EXPECT_EQ(layer->CheckMonsterTarget(), c.found);
  }
}

}  // namespace
}  // namespace play_testing
