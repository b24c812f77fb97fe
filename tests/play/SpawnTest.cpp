/*
 * Feeds scripted random draws to the creation of new pieces and checks what enters the one empty
 * cell. A case builds a fresh board, adjusts rates, moves or targets, installs its script and then
 * spawns; picture, code, child nodes and bomb countdown are read back. Where the number of draws
 * used is compared too, adding, dropping or moving a draw in the creation code makes cases fail
 * even if the piece looks right. The last test calls the dynamic difficulty directly, so its
 * scripts hold that method's draws alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GravityFixture.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/board/BoardTags.h"

namespace {

using namespace play_testing;

// A board whose fruits give the colours 1, 2 and 3, with cell 8 empty; new
// pieces enter it from above.
class SpawnTest : public GravityFixture {
 protected:
  static constexpr int kCell = 8;
  // Pairs are cell and code, and code 0 leaves the cell empty. Difficulty 0 keeps the dynamic
  // difficulty from using up draws unless a case raises it.
  void buildBoard() {
    build({{0, 1}, {1, 2}, {2, 3}, {kCell, 0}});
    layer->record.difficultyLevel = 0;
  }
  engine::Sprite* spawn() {
    // The source is 8 - 16 = -8, two rows of eight higher and thus outside the board. When nothing
    // enters, pieceAt gives nullptr.
    layer->CreateNewFruit(kCell, kCell - 16);
    return pieceAt(kCell);
  }
};

using Adjust = std::function<void(BlastPlayingScene&)>;

// A chance succeeds on a draw of 0 here and misses on 1, and a rate of 0 takes no draw. Barrel
// rates {2, 2, 2} with draws 0, 1, 0 thus succeed for one and three layers, and the later success
// gives -3. A plain fruit takes two draws: its colour index, then the chance to be lent a target's
// colour.
TEST_F(SpawnTest, TheDrawsOfANewPieceDecideWhatItIsInTheirOrder) {
  struct Case {
    const char* what;
    Adjust adjust;
    std::vector<int> draws;
    const char* picture;  // nullptr: nothing enters
    int code;
  };
  auto moves = [](int left) { return [left](BlastPlayingScene& s) { s.level.movesLeft = left; }; };
  const Case cases[] = {
      {"a fruit of a level colour", moves(20), {1, 1}, "Fruit2.png", 2},
      {"barrel layers: each rate may add one, the last success wins",
       [](BlastPlayingScene& s) { s.record.levelData.barrelRates = {2, 2, 2}; }, {0, 1, 0}, "obstacleDrop1.png", -3},
      {"a two-layer barrel", [](BlastPlayingScene& s) { s.record.levelData.barrelRates = {2, 2, 0}; }, {0, 0},
       "obstacleDrop1.png", -2},
      {"a radish box takes the larger layer count of box and radish box",
       [](BlastPlayingScene& s) {
         // The box succeeds with two layers and the radish box with one; the larger count, 2,
         // makes -16.
         s.record.levelData.boxRates = {0, 3, 0};
         s.record.levelData.radishBoxRates = {2, 0, 0};
       },
       {0, 0}, "DropGem_4.png", -16},
      {"a box comes before a barrel",
       [](BlastPlayingScene& s) {
         // Both chances are drawn and both succeed, so two draws are gone although the box alone
         // decides.
         s.record.levelData.barrelRates = {1, 0, 0};
         s.record.levelData.boxRates = {1, 0, 0};
       },
       {0, 0}, "DropGem_1.png", -11},
      {"a coconut", [](BlastPlayingScene& s) { s.record.coconutRate = 3; }, {0}, "Coconut_1.png", 14},
      {"a painted egg after a missed coconut",
       [](BlastPlayingScene& s) {
         // Draw 1 misses the coconut, 0 hits the egg and 2 picks the third egg, code 63.
         s.record.coconutRate = 3;
         s.record.eggRate = 2;
       },
       {1, 0, 2}, "PaintedEgg_3.png", 63},
      {"a chameleon", [](BlastPlayingScene& s) { s.record.chameleonRate = 1; }, {0, 1}, "Chameleon_2.png", 42},
      {"the dynamic difficulty proposes the energy colour",
       [](BlastPlayingScene& s) {
         // 8 is below 2 + 7, so one draw more than for a plain fruit is taken, for the energy
         // chance.
         s.record.difficultyLevel = 2;
         s.level.movesLeft = 8;
         s.record.energySpec = {3, 15};
       },
       {0, 0, 1}, "Fruit3.png", 3},
      {"the dynamic difficulty is not asked with difficulty + 7 moves left",
       [](BlastPlayingScene& s) {
         // 9 equals 2 + 7 and the comparison is strict, so just the two draws of a plain fruit
         // remain.
         s.record.difficultyLevel = 2;
         s.level.movesLeft = 9;
         s.record.energySpec = {3, 15};
       },
       {0, 1}, "Fruit1.png", 1},
      {"a colour 7 comes as colour 1",
       [](BlastPlayingScene& s) {
         s.board.levelColours = {7};
         s.board.levelColourCount = 1;
       },
       {0, 1}, "Fruit1.png", 1},
      {"a colour 12 comes as nothing",
       [](BlastPlayingScene& s) {
         // Both draws are still used: the colour is turned down after they have been made.
         s.board.levelColours = {12};
         s.board.levelColourCount = 1;
       },
       {0, 1}, nullptr, 0},
      {"without colours only a coconut could come",
       [](BlastPlayingScene& s) {
         // The missed coconut takes the one draw; with no colour to choose from, neither a colour
         // nor a target chance is drawn.
         s.board.levelColourCount = 0;
         s.record.coconutRate = 2;
       },
       {1}, nullptr, 0},
      {"a bomb picture at five moves left has no countdown",
       [](BlastPlayingScene& s) {
         // The third draw is the bomb chance. No draw for a countdown follows it.
         s.record.levelData.bombRate = 1;
         s.level.movesLeft = 5;
       },
       {0, 1, 0}, "Bomb1.png", 1},
      {"no bomb below five moves left",
       [](BlastPlayingScene& s) {
         // The bomb chance is still drawn and comes up 0; the limit on the moves then keeps the
         // bomb out.
         s.record.levelData.bombRate = 1;
         s.level.movesLeft = 4;
       },
       {0, 1, 0}, "Fruit1.png", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buildBoard();
    c.adjust(*layer);
    // Installed after the board is built and adjusted, so that the count covers the spawn alone.
    engine::ScriptedRandom& random = script(c.draws);
    engine::Sprite* piece = spawn();
    EXPECT_EQ(random.drawn(), c.draws.size());
    if (!c.picture) {
      EXPECT_EQ(piece, nullptr);
      EXPECT_EQ(stateAt(kCell), 0);
      EXPECT_EQ(layer->getChildByTag(kCell), nullptr);
    } else {
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(picture(piece), c.picture);
      EXPECT_EQ(layer->board.boardCells[kCell].code, c.code);
      EXPECT_EQ(stateAt(kCell), 1);
      const FruitData* record = layer->board.fruitMap.find(piece);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->code, c.code);
      // The bomb picture at five moves keeps the fruit code 1 and therefore gets 100 as well.
      EXPECT_EQ(piece->getOpacity(), c.code >= 1 && c.code <= 6 ? 100 : 255);
      EXPECT_EQ(piece->getChildByTag(PieceTag::BombNumber), nullptr);
      EXPECT_EQ(layer->bombs.bombCountdown[kCell], -1);
    }
    // Layers are nested, each one the Inner child of the one before, yet the whole barrel counts
    // as one obstacle.
    if (c.code == -3) {
      engine::Node* second = piece->getChildByTag(PieceTag::Inner);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(picture(second), "obstacleDrop2.png");
      ASSERT_NE(second->getChildByTag(PieceTag::Inner), nullptr);
      EXPECT_EQ(picture(second->getChildByTag(PieceTag::Inner)), "obstacleDrop3.png");
      EXPECT_EQ(layer->board.obstaclesOnBoard, 1);
    }
    if (c.code == -16) {
      EXPECT_EQ(picture(piece->getChildByTag(PieceTag::Inner)), "DropGem_2.png");
    }
    if (c.code == 42) {
      EXPECT_EQ(layer->board.butterflyKind, 2);
    }
    // Takes the scene away before the next case builds its own.
    layer->removeFromParent();
  }
}

// Targets are a flat list of code and amount pairs. In the second row 40 / 4 = 10 is not above the
// 10 moves left, so the drawn colour 1 stays.
TEST_F(SpawnTest, LateInALevelABigFruitTargetLendsANewFruitItsColour) {
  struct Case {
    std::vector<int> targets;
    int moves;
    const char* picture;
  };
  const Case cases[] = {
      {{4, 40}, 9, "Fruit4.png"},        // 9 moves < 40 / 4
      {{4, 40}, 10, "Fruit1.png"},       // not below a quarter of the amount
      {{4, 10}, 1, "Fruit1.png"},        // an amount below 11
      {{6, 40}, 1, "Fruit1.png"},        // colour 6 is never lent
      {{20, 40, 4, 40}, 1, "Fruit1.png"},  // the drawn slot is the ice target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture + std::string(" at ") + std::to_string(c.moves));
    buildBoard();
    setTargets(c.targets);
    layer->level.movesLeft = c.moves;
    // Colour, target chance, then the target slot. The rules on amount and colour depend on the
    // slot, so all three draws are used even when nothing is lent.
    engine::ScriptedRandom& random = script({0, 0, 0});
    EXPECT_EQ(picture(spawn()), c.picture);
    EXPECT_EQ(random.drawn(), 3u);
    layer->removeFromParent();
  }
}

TEST_F(SpawnTest, ANewBombCountsDownByTheMovesLeft) {
  struct Case {
    int moves;
    std::vector<int> draws;  // colour, target chance, bomb chance, then the countdown's own
    int countdown;
  };
  // With 30 moves the countdown is 17 plus the draw, so 3 gives 20. With 22 moves a draw of 3
  // leads to a second draw and 19, and with 6 or 7 moves two draws are used in each row. The
  // countdown stays below the moves left in all rows.
  const Case cases[] = {
      {6, {0, 1, 0, 3, 1}, 4},  {7, {0, 1, 0, 3, 0}, 6},  {7, {0, 1, 0, 0, 1}, 5}, {22, {0, 1, 0, 3, 0}, 19},
      {22, {0, 1, 0, 0}, 17},   {30, {0, 1, 0, 3}, 20},   {30, {0, 1, 0, 0}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves");
    buildBoard();
    // Makes sure that the 1 expected at the end comes from this spawn.
    ASSERT_EQ(layer->bombs.bombsOnBoard, 0);
    layer->record.levelData.bombRate = 1;
    layer->level.movesLeft = c.moves;
    engine::ScriptedRandom& random = script(c.draws);
    engine::Sprite* bomb = spawn();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(random.drawn(), c.draws.size());
    EXPECT_EQ(picture(bomb), "Bomb1.png");
    EXPECT_EQ(layer->bombs.bombCountdown[kCell], c.countdown);
    engine::Node* number = bomb->getChildByTag(PieceTag::BombNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(picture(number), "Bomb_Num_" + std::to_string(c.countdown) + ".png");
    EXPECT_EQ(number->getLocalZOrder(), 1);
    bool frame = false;
    // The frame effect is looked for by type among the bomb's children.
    for (engine::Node* child : bomb->getChildren()) frame = frame || dynamic_cast<engine::ParticleSystem*>(child);
    EXPECT_TRUE(frame);
    // The turn end counts bombs down only while the board is known to hold one.
    EXPECT_EQ(layer->bombs.bombsOnBoard, 1);
    layer->removeFromParent();
  }
}

TEST_F(SpawnTest, AShellChanceCoversTheNewFruit) {
  buildBoard();
  layer->record.levelData.shellRate = 1;
  // Colour, a missed target chance, then the shell chance, which succeeds.
  script({0, 1, 0});
  engine::Sprite* fruit = spawn();
  ASSERT_NE(fruit, nullptr);
  engine::Node* shell = fruit->getChildByTag(PieceTag::Shell);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(picture(shell), "WaiPiece.png");
  EXPECT_EQ(shell->getLocalZOrder(), 1);
}

TEST_F(SpawnTest, TheDynamicDifficultyFavoursAFarBehindFruitTargetThenTheEnergyColour) {
  struct Case {
    const char* what;
    std::vector<int> colours;
    std::vector<int> targets;
    std::vector<int> draws;
    int colour;
  };
  // With 8 moves left an amount of 30 is far enough behind and 23 is not. Draws 1, 1, 2, 1 miss
  // the target and the energy colour; the even 2 then leaves out the first colour, and index 1 of
  // the rest is 3. After an odd 3 the same index counts from the first colour and gives 2. With
  // six colours the draw 5 succeeds, being a multiple of 5.
  const Case cases[] = {
      {"the fruit target far behind", {1, 2, 3}, {2, 30}, {0}, 2},
      {"then the energy colour", {1, 2, 3}, {2, 30}, {1, 0}, 5},
      {"then a colour other than the first on an even draw", {1, 2, 3}, {2, 30}, {1, 1, 2, 1}, 3},
      {"or from the first on an odd one", {1, 2, 3}, {2, 30}, {1, 1, 3, 1}, 2},
      {"only the first fruit target far enough behind counts", {1, 2, 3}, {20, 90, 3, 5, 1, 50}, {0}, 1},
      {"a target not far enough behind is not asked", {1, 2, 3}, {2, 23}, {0}, 5},
      {"with one colour that colour", {4}, {}, {1}, 4},
      {"six colours make the chances 1 in 5", {1, 2, 3, 4, 5, 6}, {}, {5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buildBoard();
    // Overwrites just the front of the colour list, so the count set next has to match.
    std::copy(c.colours.begin(), c.colours.end(), layer->board.levelColours.begin());
    layer->board.levelColourCount = static_cast<int>(c.colours.size());
    setTargets(c.targets);
    layer->level.movesLeft = 8;
    layer->record.energySpec = {5, 15};
    engine::ScriptedRandom& random = script(c.draws);
    EXPECT_EQ(layer->DynamicDropDown(), c.colour);
    EXPECT_EQ(random.drawn(), c.draws.size());
    layer->removeFromParent();
  }
}

}  // namespace
