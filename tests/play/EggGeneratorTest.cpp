/*
 * Checks what EggGenerateSpecial puts on the board when an egg is blasted, from the weighted draw
 * of an item to the finished piece, cover or bear. The tests start a level through playWithEggs,
 * and all but one then call hatch, which empties a cell, installs scripted random numbers and runs
 * the generator on the fixture's layer. The remaining test blasts a real egg with a chain.
 * Afterwards the cell record, the fruit map and the node tree are compared, since each holds part
 * of the result. Scripted draws must be listed in the order the generator asks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "play/board/BoardTags.h"
#include "play/board/MultiCellPiece.h"

namespace play_testing {
namespace {

class EggGeneratorTest : public PlayFixture {
 protected:
  // The generate text is a flat list of item, weight, item, weight; an empty one adds no Generate
  // entry. The call replaces the level under test, so it comes before hatch.
  BlastPlayingScene* playWithEggs(const std::string& generate, const std::vector<std::string>& rows = kRows) {
    Record record = level(board(rows), "1,40", 20);
    if (!generate.empty()) record.emplace_back("Generate", generate);
    return play(record);
  }
  // The egg in cell was blasted: the cell is empty as a blast leaves it, and it hatches.
  engine::ScriptedRandom& hatch(int cell, std::vector<int> draws) {
    BoardCell& record = layer->board.boardCells[cell];
    // The map is keyed by the sprite, so its entry goes first, while the pointer is sure to be
    // alive; removeFromParent may drop the last reference.
    if (record.sprite) {
      layer->board.fruitMap.erase(record.sprite);
      record.sprite->removeFromParent();
    }
    // The new value is built in full before it is assigned, so attr, x, y, ground and extra can be
    // read from the record being overwritten.
    record = BoardCell{0, nullptr, 0, record.attr, record.x, record.y, record.ground, record.extra};
    auto source = std::make_unique<engine::ScriptedRandom>(std::move(draws));
    // Taken before the move, so that a test can still count the draws after setRandomSource has
    // taken ownership.
    engine::ScriptedRandom& scripted = *source;
    engine::setRandomSource(std::move(source));
    layer->EggGenerateSpecial(cell);
    return scripted;
  }
  // Sorted, so the order in which children were added does not matter. Expected lists must be
  // ascending, with the -1 of untagged children first.
  static std::vector<int> childTags(const engine::Node* node) {
    std::vector<int> tags;
    for (const engine::Node* child : node->getChildren()) tags.push_back(child->getTag());
    std::sort(tags.begin(), tags.end());
    return tags;
  }
  // Follows the Inner tag down, one child per step. The node itself is not counted, so a plain
  // piece gives 0.
  static int layers(const engine::Node* node) {
    int depth = 0;
    while ((node = node->getChildByTag(PieceTag::Inner))) ++depth;
    return depth;
  }
  static std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "";
  }
  // The board flags an egg may raise, in one string: obstacles, bombs, honey, brambles, creatures.
  std::string flags() const {
    // The digits have no separator, so each value has to stay below ten. "10100" means one
    // obstacle and honey.
    return std::to_string(layer->board.obstaclesOnBoard) + std::to_string(layer->bombs.bombsOnBoard) +
           std::to_string(layer->turn.honeyOnBoard) + std::to_string(layer->turn.bramblesOnBoard) +
           std::to_string(layer->board.butterflyKind);
  }

  static inline const std::vector<std::string> kRows = {"1 2 3 4 1 2 3 4", "2 3 4 1 2 3 4 1", "3 4 1 2 3 4 1 2"};
  static constexpr int kEgg = 10;
};

// The item the egg's cell shows, for the items the draw table uses.
int itemIn(const BlastPlayingScene& scene, int cell) {
  // Brambles leave the cell without a piece, so they are looked for first; the next check would
  // report 0.
  if (scene.getChildByTag(BoardTag::Brambles + cell)) return 7;
  const engine::Node* piece = scene.board.boardCells[cell].sprite;
  if (!piece) return 0;
  // A locked or shelled fruit keeps its colour as the cell code, so the child's tag has to
  // identify items 5 and 4.
  if (piece->getChildByTag(PieceTag::Lock)) return 5;
  if (piece->getChildByTag(PieceTag::Shell)) return 4;
  if (scene.board.boardCells[cell].code == -5) return 9;
  return -1;
}

// The first draw is taken modulo the total weight and falls into the pairs in list order. For
// 5,10,7,30 the total is 40: 0 to 9 give item 5, 10 to 39 give item 7, and 40 wraps to 0.
TEST_F(EggGeneratorTest, TheItemIsDrawnByWeightAndAListWithNothingToDrawHatchesNothing) {
  struct Case {
    const char* generate;
    int draw;
    int item;
  };
  const Case cases[] = {
      {"5,10,7,30", 0, 5}, {"5,10,7,30", 9, 5},   {"5,10,7,30", 10, 7}, {"5,10,7,30", 39, 7},
      {"5,10,7,30", 40, 5},  // the remainder by the total
      {"4,0,5,10", 0, 5},    // a pair of weight 0 is never drawn
      {"9,3", 2, 9},         // one pair always gives its item
      {"9,0", 0, 0},         // weights that total 0 give nothing
      {"9", 0, 0},           // no whole pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.generate) + " draw " + std::to_string(c.draw));
    ASSERT_TRUE(playWithEggs(c.generate));
    const engine::ScriptedRandom& random = hatch(kEgg, {c.draw, 0});
    EXPECT_EQ(itemIn(*layer, kEgg), c.item);
    if (c.item == 0) {
      // An empty table must not use up a random number, and the cell stays as hatch left it.
      EXPECT_EQ(random.drawn(), 0u);
      EXPECT_EQ(layer->board.boardCells[kEgg].state, 0);
    }
  }
}

// Uses a real chain instead of hatch. The single pair gives item 24 whatever is drawn, so no
// script is needed. The item has to occupy cell 0 before the refill looks for empty cells.
TEST_F(EggGeneratorTest, AChainedEggHatchesIntoItsOwnCellAndTheRefillLeavesItThere) {
  ASSERT_TRUE(playWithEggs("24,1", {"61 1 1 2 3 4 2 3", "2 3 4 2 3 4 2 3"}));
  dragCells({0, 1, 2});
  advance(1.5);
  const BoardCell& cell = layer->board.boardCells[0];
  ASSERT_NE(cell.sprite, nullptr);
  EXPECT_EQ(cell.code, 14);
  EXPECT_EQ(pictureOf(cell.sprite), "Coconut_1.png");
  EXPECT_EQ(layer->board.fruitMap.find(cell.sprite)->code, 14);
}

// Covers items that put one piece in the egg's own cell; 7, 26, 27, 45 and 46 have tests further
// down. Items 39, 40 and 41 share code -38 and differ by inner layers, while 36 and 37 share -48
// and differ by the cell's extra. Items 18, 21 and 23 ignore the drawn colour and give item - 17.
TEST_F(EggGeneratorTest, EveryItemIsBuiltIntoTheCellWithItsMarksAndFlags) {
  struct Case {
    int item;
    std::string picture;
    int code;
    std::vector<int> children;  // tags of the piece's children (-1 untagged)
    int layers;
    std::string flags;  // obstacles, bombs, honey, brambles, creatures
  };
  // The colour drawn is the level's third, 3; item 1 draws vertical, item 6 the countdown 7.
  const Case cases[] = {
      {1, "Fruit3.png", 3, {PieceTag::VerticalLine}, 0, "00000"},
      {2, "Fruit3.png", 3, {PieceTag::SpecialMark}, 0, "00000"},
      {3, "Bee_3.png", 3, {}, 0, "00000"},
      {4, "Fruit3.png", 3, {PieceTag::Shell}, 0, "00000"},
      {5, "Fruit3.png", 3, {PieceTag::Lock}, 0, "00000"},
      {6, "Bomb3.png", 3, {-1, PieceTag::BombNumber}, 0, "01000"},
      {8, "obstacleDrop1.png", -1, {}, 0, "10000"},
      {9, "obstale1.png", -5, {}, 0, "10000"},
      {10, "Ore_2.png", -18, {PieceTag::Inner}, 1, "00000"},
      {11, "Diffuse.png", -10, {}, 0, "10100"},
      {12, "obstacleDrop1.png", -2, {PieceTag::Inner}, 1, "10000"},
      {13, "obstacleDrop1.png", -3, {PieceTag::Inner}, 2, "10000"},
      {14, "obstale1.png", -6, {PieceTag::Inner}, 1, "10000"},
      {15, "obstale1.png", -7, {PieceTag::Inner}, 2, "10000"},
      {16, "Ore_2.png", -19, {}, 0, "10000"},
      {17, "InvisibleGrid.png", 13, {PieceTag::Effect}, 0, "00000"},
      {18, "Fruit1.png", 1, {}, 0, "00000"},
      {21, "Fruit4.png", 4, {}, 0, "00000"},
      {23, "Fruit6.png", 6, {}, 0, "00000"},
      {24, "Coconut_1.png", 14, {}, 0, "00000"},
      {25, "special15.png", 15, {}, 0, "00000"},
      {28, "DropGem_1.png", -11, {}, 0, "10000"},
      {29, "DropGem_1.png", -12, {PieceTag::Inner}, 1, "10000"},
      {30, "DropGem_1.png", -13, {PieceTag::Inner}, 2, "10000"},
      {31, "DropGem_4.png", -15, {}, 0, "10000"},
      {32, "DropGem_4.png", -16, {PieceTag::Inner}, 1, "10000"},
      {33, "DropGem_4.png", -17, {PieceTag::Inner}, 2, "10000"},
      {34, "Pest_3.png", 53, {}, 0, "00001"},
      {35, "InvisibleGrid.png", -46, {PieceTag::Inner}, 1, "10000"},
      {36, "EnergyDrink.png", -48, {-1}, 0, "10000"},
      {37, "EnergyDrink.png", -48, {-1}, 0, "10000"},
      {38, "JuiceCup_0.png", -50, {}, 0, "10000"},
      {39, "PlantStatue_3.png", -38, {PieceTag::Inner}, 2, "10000"},
      {40, "PlantStatue_3.png", -38, {PieceTag::Inner}, 1, "10000"},
      {41, "PlantStatue_3.png", -38, {}, 0, "10000"},
      {42, "StreetLight_0.png", -44, {PieceTag::Inner}, 1, "10000"},
      {43, "Mushroom_3.png", -23, {}, 0, "10000"},
      {44, "Chameleon_3.png", 43, {}, 0, "00002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    ASSERT_TRUE(playWithEggs(std::to_string(c.item) + ",1"));
    ASSERT_EQ(flags(), "00000");
    // In order: the pair, the colour index (2 is the third colour) and a detail that items 1 and 6
    // use. For item 6 it gives the countdown, 2 % 4 + 5 = 7.
    hatch(kEgg, {0, 2, c.item == 6 ? 2 : 1});
    const BoardCell& cell = layer->board.boardCells[kEgg];
    engine::Sprite* piece = cell.sprite;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(layer->getChildByTag(kEgg), piece);
    EXPECT_EQ(piece->getLocalZOrder(), -1);
    EXPECT_EQ(piece->getPosition(), layer->cellCentre(kEgg));
    EXPECT_EQ(pictureOf(piece), c.picture);
    EXPECT_EQ(cell.state, 1);
    EXPECT_EQ(cell.code, c.code);
    const FruitData* data = layer->board.fruitMap.find(piece);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->code, c.code);
    EXPECT_EQ(childTags(piece), c.children);
    EXPECT_EQ(layers(piece), c.layers);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(piece->getOpacity(), c.item == 3 ? PieceOpacity::BeeFruit : 255);
    EXPECT_EQ(layer->bombs.bombCountdown[kEgg], c.item == 6 ? 7 : -1);
    EXPECT_EQ(cell.extra, c.item == 36 ? 3 : c.item == 37 ? 5 : 0);
    // It grows in from nothing.
    EXPECT_EQ(piece->getScale(), 0);
    advance(0.35);
    EXPECT_EQ(piece->getScale(), 1);
  }
}

TEST_F(EggGeneratorTest, BramblesAndIceGoOverTheCellAndLeaveItEmptyForTheRefill) {
  struct Case {
    int item;
    int tag;
    int layers;
    bool growsIn;
    std::string flags;
  };
  const Case cases[] = {
      {7, BoardTag::Brambles + kEgg, 0, true, "00010"},
      {26, BoardTag::Ice + kEgg, 0, false, "00000"},
      {27, BoardTag::Ice + kEgg, 1, false, "00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    ASSERT_TRUE(playWithEggs(std::to_string(c.item) + ",1"));
    hatch(kEgg, {0});
    // The counted reference lets the cover's parent be read after advance, even if the refill had
    // removed it.
    engine::RefPtr<engine::Node> cover = layer->getChildByTag(c.tag);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), -3);
    EXPECT_EQ(layers(cover.get()), c.layers);
    EXPECT_EQ(cover->getScale(), c.growsIn ? 0 : 1);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(layer->turn.bramblesMayGrow, c.item == 7 ? 1 : 0);
    EXPECT_EQ(layer->board.boardCells[kEgg].state, 0);
    EXPECT_EQ(layer->board.boardCells[kEgg].sprite, nullptr);
    // The refill drops a piece in under it.
    layer->gravity.boardSettled = 0;
    // hatch emptied the cell without a blast, so the settled flag is cleared by hand to let the
    // refill run in this step.
    advance(1);
    EXPECT_NE(layer->board.boardCells[kEgg].sprite, nullptr);
    EXPECT_EQ(cover->getParent(), layer);
  }
}

// With more than three moves left, the countdown is held to one below the moves. With 5 left, draw
// 2 gives 7, cut to 4; with 4 left, draw 3 gives 8, cut to 3; with 3 left the same 8 stands.
TEST_F(EggGeneratorTest, AnEggBombGoesOffBeforeTheMovesRunOutOnceMoreThanThreeAreLeft) {
  struct Case {
    int movesLeft;
    int draw;  // the countdown is draw % 4 + 5
    int countdown;
  };
  const Case cases[] = {{20, 0, 5}, {5, 2, 4}, {4, 3, 3}, {3, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movesLeft);
    ASSERT_TRUE(playWithEggs("6,1"));
    layer->level.movesLeft = c.movesLeft;
    hatch(kEgg, {0, 0, c.draw});
    EXPECT_EQ(layer->bombs.bombCountdown[kEgg], c.countdown);
  }
}

// Nine full rows of eight, cells 0 to 71, so a bear shifted from an edge lands on pieces it has to
// remove.
const std::vector<std::string> kFullBoard = {
    "1 2 3 4 1 2 3 4", "2 3 4 1 2 3 4 1", "3 4 1 2 3 4 1 2", "4 1 2 3 4 1 2 3", "1 2 3 4 1 2 3 4",
    "2 3 4 1 2 3 4 1", "3 4 1 2 3 4 1 2", "4 1 2 3 4 1 2 3", "1 2 3 4 1 2 3 4",
};

// The anchor is the egg's cell pushed inward. Item 45 stops at row 7 and column 5, so egg 71 (row
// 8, column 7) gives 61. Item 46 stays one cell from the edges, so egg 0 gives 9 (row 1, column 1)
// and 71 gives 62 (row 7, column 6).
TEST_F(EggGeneratorTest, AnEggBearIsMovedOntoTheBoardTakesItsCellsAndGetsItsBodyAndCounter) {
  struct Case {
    int item;
    int egg;
    int anchor;
  };
  const Case cases[] = {
      {45, 71, 61}, {45, 6, 5}, {45, 7, 5}, {45, 66, 58}, {45, 20, 20},
      {46, 0, 9},   {46, 71, 62}, {46, 4, 12}, {46, 27, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " egg " + std::to_string(c.egg));
    ASSERT_TRUE(playWithEggs(std::to_string(c.item) + ",1", kFullBoard));
    const int anchorCode = c.item == 45 ? 16 : 20;
    const std::vector<int> covered = multi_cell::coveredCells(c.anchor, anchorCode);
    // Taken before hatch as counted references, so the replaced sprites can still be asked for
    // their parent.
    std::vector<engine::RefPtr<engine::Sprite>> before;
    for (int cell : covered) before.emplace_back(layer->board.boardCells[cell].sprite);
    hatch(c.egg, {0});

    const auto& cells = layer->board.boardCells;
    engine::Sprite* anchor = cells[c.anchor].sprite;
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(layer->getChildByTag(c.anchor), anchor);
    EXPECT_EQ(pictureOf(anchor), "InvisibleGrid.png");
    EXPECT_EQ(anchor->getPosition(), layer->cellCentre(c.anchor));
    EXPECT_EQ(cells[c.anchor].code, anchorCode);
    // Ground 1 marks a bear; ElementTableTest expects the same codes with ground 0 to be boxes
    // made of parts.
    EXPECT_EQ(cells[c.anchor].ground, 1);
    EXPECT_EQ(layer->board.fruitMap.find(anchor)->code, anchorCode);
    EXPECT_EQ(multi_cell::anchorCellOf(cells, covered.back()), c.anchor);
    // covered[0] is the anchor, while partsOf lists the other cells, hence k - 1.
    for (std::size_t k = 1; k < covered.size(); ++k) {
      EXPECT_EQ(cells[covered[k]].state, 1);
      EXPECT_EQ(cells[covered[k]].sprite, nullptr);
      EXPECT_EQ(cells[covered[k]].code, multi_cell::partsOf(anchorCode)[k - 1].code);
    }
    for (std::size_t k = 0; k < covered.size(); ++k) {
      // hatch itself removed the egg's piece, so its absence would prove nothing about the bear.
      if (covered[k] == c.egg) continue;
      EXPECT_EQ(before[k]->getParent(), nullptr);
      EXPECT_FALSE(layer->board.fruitMap.contains(before[k].get()));
    }
    EXPECT_EQ(layer->bears.bearCount, 1);
    EXPECT_EQ(layer->bears.bearHitPoints.at(c.anchor), 40);
    engine::Node* body = anchor->getChildByTag(PieceTag::BearBody);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->getChildByTag(PieceTag::BearBody), nullptr);
  }
}

// The bear at 13 covers 13, 14, 21 and 22. Cell 21 starts as a hole and 22 holds a bomb, so one
// hatching shows both the added tile and the cleared countdown.
TEST_F(EggGeneratorTest, AnEggBearTilesTheHolesItCoversClearsBombsKeepsHitPointsAndGivesWayToAnotherBear) {
  std::vector<std::string> rows = {"1 2 3 4 1 2 3 4", "2 3 4 1 2 3 4 1", "3 4 1 2 3 . 92 2"};
  ASSERT_TRUE(playWithEggs("45,1", rows));
  ASSERT_GE(layer->bombs.bombCountdown[22], 1);
  ASSERT_EQ(layer->getChildByTag(BoardTag::Tile + 21), nullptr);
  // Stored before the bear exists: hatching has to keep this entry instead of starting at 40.
  layer->bears.bearHitPoints[13] = 25;
  hatch(13, {0});
  const auto& cells = layer->board.boardCells;
  EXPECT_EQ(cells[13].code, 16);
  EXPECT_EQ(cells[21].state, 1);
  EXPECT_EQ(cells[21].code, 18);
  EXPECT_NE(layer->getChildByTag(BoardTag::Tile + 21), nullptr);
  EXPECT_EQ(layer->bombs.bombCountdown[22], -1);
  EXPECT_EQ(layer->bears.bearHitPoints.at(13), 25);

  // A second egg bear whose square would take a cell of the first hatches nothing.
  hatch(4, {0});
  // From 4 the square would reach 13, the first bear's anchor. Nothing is placed in part: 4 stays
  // empty, 5 keeps its fruit and the count stays 1.
  EXPECT_EQ(cells[4].state, 0);
  EXPECT_EQ(cells[5].code, 2);
  EXPECT_EQ(layer->bears.bearCount, 1);
}

}  // namespace
}  // namespace play_testing
