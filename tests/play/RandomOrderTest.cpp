/*
 * Pins down which random draws are made while a level is read, in what order, and what they lead
 * to. A test installs a scripted source, reads a level through readLevel(), and compares both the
 * number of draws taken and the resulting pieces. The script has to be in place before the read,
 * because the pieces are built during it. An added, dropped or reordered draw shifts the values
 * for whatever draws next, so changes to the reading code show up here.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"

namespace {

using namespace play_testing;

class RandomOrderTest : public BoardFixture {
 protected:
  // Installs a script and returns it to count the draws.
  engine::ScriptedRandom* script(std::vector<int> values) {
    // Ownership passes to the engine, so the raw pointer is taken before the move. It is good for
    // counting as long as this source stays installed.
    auto source = std::make_unique<engine::ScriptedRandom>(std::move(values));
    engine::ScriptedRandom* raw = source.get();
    engine::setRandomSource(std::move(source));
    return raw;
  }
  // A record whose energy is given, so that only the board draws.
  static Record record(const std::string& lineData, int moves, int bombRate, int shellRate) {
    return {{"Moves", std::to_string(moves)}, {"Bomb", std::to_string(bombRate)},
            {"FruitLock", std::to_string(shellRate)}, {"LineData", lineData},
            {"Scores", "1,2,3"}, {"NumOfTarget", "1,5"}, {"NumOfEnergy", "1,15"}, {"Difficult", "99"}};
  }
};

// One piece at cell 0: the bomb chance, then the shell chance, then the countdown.
TEST_F(RandomOrderTest, APieceDrawsItsBombThenItsShellThenItsCountdown) {
  // A chance hits when the draw is divisible by its rate. In the first case 3 hits the bomb rate
  // of 3 and 4 hits the shell rate of 2, and the last two draws make the countdown; in the second
  // case 1 misses both. A bomb on a fruit starts at 15 plus its draw, so 3 gives 18 with 10 moves,
  // and a level bomb fruit at 16 plus its draw, so 1 gives 17 with 2 moves.
  struct Case {
    const char* what;
    int code, moves, bombRate, shellRate;
    std::vector<int> draws;
    bool bomb, shell;
    int countdown;  // -1 none
    int numberZ;
  } cases[] = {
      {"bomb and shell; the countdown comes down to the moves", 2, 20, 3, 2, {3, 4, 1, 2}, true, true, 15, 3},
      {"neither chance hits", 2, 20, 3, 2, {1, 1}, false, false, -1, 0},
      {"rates below 1 draw nothing", 2, 20, 0, 0, {}, false, false, -1, 0},
      {"a rate of 1 always hits; 30 moves leave 15..18", 2, 30, 1, 0, {5, 2}, true, false, 17, 3},
      {"under 11 moves the countdown stays", 2, 10, 1, 0, {0, 3}, true, false, 18, 3},
      {"a locked fruit takes only the shell chance", 8, 20, 1, 1, {0}, false, true, -1, 0},
      {"a bomb fruit: 16..19, brought under the moves", 92, 20, 0, 0, {2, 4}, true, false, 16, 1},
      {"a bomb fruit on a short level: one less than the moves", 92, 5, 0, 0, {0}, true, false, 4, 1},
      {"a bomb fruit with 2 moves keeps its draw", 92, 2, 0, 0, {1}, true, false, 17, 1},
      {"a bomb fruit with 8 moves", 92, 8, 0, 0, {3, 1}, true, false, 4, 1},
  };
  for (const Case& c : cases) {
    engine::ScriptedRandom* random = script(c.draws);
    BlastPlayingScene* layer = readLevel(record(joined({0, 0, 0, c.code, 0}), c.moves, c.bombRate, c.shellRate));
    // An exact match is needed: a draw too many or too few would shift the values of all later
    // pieces on a larger board.
    EXPECT_EQ(random->drawn(), c.draws.size()) << c.what;
    engine::Sprite* piece = layer->board.boardCells[0].sprite;
    ASSERT_NE(piece, nullptr) << c.what;
    EXPECT_EQ(picture(piece), std::string(c.bomb ? "Bomb2.png" : "Fruit2.png")) << c.what;
    EXPECT_EQ(piece->getChildByTag(12) != nullptr, c.shell) << c.what;
    EXPECT_EQ(layer->bombs.bombCountdown[0], c.countdown) << c.what;
    EXPECT_EQ(layer->bombs.bombsOnBoard, c.bomb ? 1 : 0) << c.what;
    engine::Node* number = piece->getChildByTag(200);
    EXPECT_EQ(number != nullptr, c.bomb) << c.what;
    if (number) {
      EXPECT_EQ(picture(number), "Bomb_Num_" + std::to_string(c.countdown) + ".png") << c.what;
      EXPECT_EQ(number->getLocalZOrder(), c.numberZ) << c.what;
    }
    // The cell keeps the bare colour, so 8 and 92 both become 2, while the fruitMap entry still
    // tells a level bomb fruit apart by its 92.
    EXPECT_EQ(layer->board.boardCells[0].code, 2) << c.what;
    EXPECT_EQ(layer->board.fruitMap.find(piece)->code, c.code == 92 ? 92 : 2) << c.what;
    // Takes the finished level out of the scene so that the next case starts with an empty one.
    // Layer and piece pointers from this round must not be used afterwards.
    scene()->removeAllChildren();
  }
}

TEST_F(RandomOrderTest, PiecesDrawInListOrderBeforeTheBoardIsRecoloured) {
  // fruit 1, fruit 2, chameleon of 3, bomb fruit of 4, shelled fruit of 5, locked fruit of 2
  const std::string board = "0,0,0,1,0,1,0,0,2,0,2,0,0,43,0,3,0,0,94,0,4,0,0,105,0,5,0,0,8,0";
  // The bomb fruit's two countdown draws (17), then one draw per fruit cell in cell order.
  engine::ScriptedRandom* random = script({0, 0, 1, 2, 3, 0, 5});
  // 17 is the lowest highest level at which the board is recoloured.
  LevelSetUp setUp = setUpAt(0, 0, 0, 17);
  BlastPlayingScene* layer = readLevel(record(board, 20, 0, 0), setUp);
  EXPECT_EQ(random->drawn(), 7u);
  const BoardFields& fields = layer->board;
  ASSERT_EQ(fields.levelColourCount, 4);
  // The colours come from the fruits, the chameleon and the bomb fruit. The shelled fruit's 5 is
  // not among them, although that fruit is itself recoloured. Unused places stay 0.
  EXPECT_EQ(fields.levelColours, (std::array<int, 6>{1, 2, 3, 4, 0, 0}));
  struct Expected {
    int cell, colour, recordCode, param;
    const char* picture;
  } expected[] = {
      {0, 2, 2, 2, "Fruit2.png"},
      {1, 3, 3, 3, "Fruit3.png"},
      {3, 4, 4, 1, "Bomb4.png"},  // a bomb keeps its bomb picture in the new colour
      {4, 1, 1, 1, "Fruit1.png"},
      {5, 2, 2, 2, "Fruit2.png"},
  };
  // A draw picks a colour by its remainder over the four level colours. Cells 0, 1, 3, 4 and 5
  // draw 1, 2, 3, 0 and 5, which gives 2, 3, 4, 1 and, as 5 leaves 1, again 2. The chameleon in
  // cell 2 draws nothing and keeps its code.
  for (const Expected& e : expected) {
    const BoardCell& cell = fields.boardCells[e.cell];
    EXPECT_EQ(cell.code, e.colour) << e.cell;
    const FruitData* piece = fields.fruitMap.find(cell.sprite);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->code, e.recordCode) << e.cell;
    EXPECT_EQ(piece->param, e.param) << e.cell;
    EXPECT_EQ(picture(cell.sprite), e.picture) << e.cell;
  }
  EXPECT_EQ(fields.boardCells[2].code, 43);
  EXPECT_EQ(layer->bombs.bombCountdown[3], 17);
  // Recolouring must leave what hangs on the piece in place: the bomb's number, the shell and the
  // lock.
  EXPECT_NE(fields.boardCells[3].sprite->getChildByTag(200), nullptr);
  EXPECT_NE(fields.boardCells[4].sprite->getChildByTag(12), nullptr);
  EXPECT_NE(fields.boardCells[5].sprite->getChildByTag(300), nullptr);
}

TEST_F(RandomOrderTest, NoRecolouringBelowLevelSeventeenWithATutorialOrWithoutColours) {
  struct Case {
    const char* what;
    std::string board;
    int highestLevel;
    bool tips;
  } cases[] = {
      {"highest level 16", "0,0,0,1,0,1,0,0,2,0", 16, false},
      {"a tutorial path", "0,0,0,1,0,1,0,0,2,0", 17, true},
      {"only shelled fruits", "0,0,0,101,0,1,0,0,102,0", 30, false},
  };
  for (const Case& c : cases) {
    // The one scripted value is there to be taken if recolouring runs after all, which drawn()
    // would then report.
    engine::ScriptedRandom* random = script({1});
    Record levelRecord = record(c.board, 20, 0, 0);
    if (c.tips) levelRecord.push_back({"Tips", "0,1,2"});
    BlastPlayingScene* layer = readLevel(levelRecord, setUpAt(0, 0, 0, c.highestLevel));
    EXPECT_EQ(random->drawn(), 0u) << c.what;
    // Holds for the shelled case as well, since a cell read as 101 stores the bare colour 1.
    EXPECT_EQ(layer->board.boardCells[0].code, 1) << c.what;
    scene()->removeAllChildren();
  }
}

}  // namespace
