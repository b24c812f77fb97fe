/*
 * Checks how a level record, a list of text keys and values, becomes the layer's fields and the
 * data handed to the rest of the game. Most tests write records to the level file, read them
 * through the fixture and compare the result, while two call the group parser and the energy
 * chooser directly. The set-up passed with a read carries level index, coins and failures, which
 * change the moves and the bomb rate after the raw values are read. Faulty values are dropped or
 * corrected with a log line, so the log counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "play/level/EnergySpec.h"
#include "play/level/RecordChecks.h"
#include "support/LogCapture.h"

namespace {

using namespace play_testing;

class LevelRecordTest : public BoardFixture {};

TEST_F(LevelRecordTest, AMinimalRecordTakesTheDefaultOfEveryOptionalKey) {
  // LineData comes in groups of five numbers, the first being the cell and the fourth the code:
  // here cell 0 gets code 1 and cell 1 gets code 2.
  BlastPlayingScene* layer = readLevel(minimalRecord("0,0,0,1,0,1,0,0,2,0"));
  ASSERT_TRUE(lastReadOk);
  const LevelRecordFields& record = layer->record;
  const LevelData& data = record.levelData;
  EXPECT_EQ(record.levelCount, 1);
  EXPECT_EQ(layer->level.movesLeft, 20);
  EXPECT_EQ(data.startMoves, 20);
  // -1 stands for an absent key and differs from a rate of 0: difficulty raises 0 but leaves -1
  // alone.
  EXPECT_EQ(data.bombRate, -1);
  EXPECT_EQ(data.shellRate, 0);
  EXPECT_EQ(data.barrelRates, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(data.boxRates, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(data.radishBoxRates, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(record.machineFill, 0);
  EXPECT_EQ(record.starThresholds, (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(record.targetList, (std::vector<int>{1, 10}));
  EXPECT_EQ(data.targetCodes, (std::array<int, 4>{1, 0, 0, 0}));
  EXPECT_EQ(record.honeyMonsterHits, -1);
  EXPECT_EQ(record.coconutRate, -1);
  EXPECT_EQ(record.chameleonRate, 0);
  EXPECT_EQ(record.eggRate, -1);
  EXPECT_TRUE(record.eggItems.empty());
  EXPECT_EQ(record.eggWeightSums, (std::array<int, 9>{}));
  EXPECT_EQ(record.difficultyBase, 5);
  EXPECT_EQ(record.difficultyLevel, 0);
  for (const auto& path : record.tipPaths) EXPECT_TRUE(path.empty());
  EXPECT_EQ(layer->boosters.tutorialStep, 0);
  EXPECT_EQ(layer->boosters.tutorialStepsTotal, 0);
  // The energy colour is drawn from the board's colours, 14..17 asked for.
  ASSERT_EQ(record.energySpec.size(), 2u);
  EXPECT_TRUE(record.energySpec[0] == 1 || record.energySpec[0] == 2);
  EXPECT_GE(record.energySpec[1], 14);
  EXPECT_LE(record.energySpec[1], 17);
  EXPECT_EQ(data.energyColor, record.energySpec[0]);
  EXPECT_EQ(data.energyAmount, record.energySpec[1]);
}

TEST_F(LevelRecordTest, EveryKeyIsReadIntoItsField) {
  // Some lists are deliberately the wrong length: Box has four values, of which three are kept,
  // and RadishBox has one, so its other two rates become 0. Tips2 is left out to show that a gap
  // does not shift Tips3.
  Record record = {{"Target", "anything"},      {"Tips", "9,10,11"},          {"Tips3", "1,2,3"},
                   {"Moves", "18"},             {"Bomb", "7"},                {"FruitLock", "9"},
                   {"Barrel", "4,5,6"},         {"Box", "7,8,9,10"},          {"RadishBox", "11"},
                   {"LineData", "0,0,0,1,0"},   {"ColorMachine", "12"},       {"Scores", "10,20,30"},
                   {"NumOfTarget", "2,12,3,13"}, {"NumOfMonster", "5"},       {"Coconut", "6"},
                   {"Chameleon", "7"},          {"EggGenerate", "8"},         {"Generate", "5,10,7,30"},
                   {"NumOfEnergy", "1,16"},     {"Difficult", "2"}};
  // The scripted source has to be installed before the read, since building the board may draw
  // from it.
  engine::setRandomSource(std::make_unique<engine::ScriptedRandom>(std::vector<int>{1}));
  BlastPlayingScene* layer = readLevel(record, setUpAt(1, 0, 3));
  const LevelRecordFields& fields = layer->record;
  const LevelData& data = fields.levelData;
  EXPECT_EQ(fields.tipPaths[0], (std::vector<int>{9, 10, 11}));
  EXPECT_TRUE(fields.tipPaths[1].empty());
  EXPECT_EQ(fields.tipPaths[2], (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(layer->boosters.tutorialStep, 2);
  EXPECT_EQ(layer->boosters.tutorialStepsTotal, 2);
  // Index 1 without coins costs no moves, so the value of the record arrives unchanged.
  EXPECT_EQ(data.startMoves, 18);
  EXPECT_EQ(data.shellRate, 9);
  EXPECT_EQ(data.barrelRates, (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(data.boxRates, (std::array<int, 3>{7, 8, 9}));
  EXPECT_EQ(data.radishBoxRates, (std::array<int, 3>{11, 0, 0}));
  EXPECT_EQ(fields.machineFill, 12);
  EXPECT_EQ(fields.targetList, (std::vector<int>{2, 12, 3, 13}));
  EXPECT_EQ(data.targetCodes, (std::array<int, 4>{2, 3, 0, 0}));
  EXPECT_EQ(fields.honeyMonsterHits, 5);
  EXPECT_EQ(fields.coconutRate, 6);
  EXPECT_EQ(fields.chameleonRate, 7);
  EXPECT_EQ(fields.eggRate, 8);
  EXPECT_EQ(fields.eggItems, (std::vector<int>{5, 10, 7, 30}));
  // The sums are running totals of the weights, the second number of each Generate pair: 10, then
  // 10 + 30 = 40. Slots after the last pair stay 0.
  EXPECT_EQ(fields.eggWeightSums[0], 10);
  EXPECT_EQ(fields.eggWeightSums[1], 40);
  EXPECT_EQ(fields.eggWeightSums[2], 0);
  EXPECT_EQ(fields.energySpec, (std::vector<int>{1, 16}));
  EXPECT_EQ(fields.difficultyBase, 2);
  // 3 failures over a base of 2: level 1, and the bomb rate rises by 3 after the board is built.
  EXPECT_EQ(fields.difficultyLevel, 1);
  EXPECT_EQ(data.bombRate, 10);
}

TEST_F(LevelRecordTest, LevelDataIsHandedOverWhenTheMovesAreFinalAndAgainComplete) {
  Record record = minimalRecord();
  record.push_back({"Bomb", "0"});
  record.push_back({"NumOfEnergy", "1,15"});
  BlastPlayingScene* layer = readLevel(record, setUpAt(24, 150, 9));
  // The data is handed over twice but the move limit once. The first copy has final moves and the
  // record's own bomb rate, and the second adds difficulty and energy.
  ASSERT_EQ(handOvers.levelData.size(), 2u);
  ASSERT_EQ(handOvers.limitMoves, std::vector<int>{16});
  const LevelData& first = handOvers.levelData[0];
  const LevelData& second = handOvers.levelData[1];
  EXPECT_EQ(first.startMoves, 16);  // 20 - 1 by index - 3 by coins
  EXPECT_EQ(first.bombRate, 0);     // the difficulty comes later
  EXPECT_EQ(first.energyAmount, 0);
  EXPECT_EQ(second.startMoves, 16);
  // A rate of 0 counts as present, so the difficulty adds 3 to it.
  EXPECT_EQ(second.bombRate, 3);
  EXPECT_EQ(second.energyColor, 1);
  EXPECT_EQ(second.energyAmount, 15);
  // 9 failures over the default base of 5 leave 4, which gives level 3.
  EXPECT_EQ(layer->record.difficultyLevel, 3);
}

TEST_F(LevelRecordTest, ARecordWithoutBombNeverGetsBombsWhateverTheDifficulty) {
  // 20 failures give the highest level, 5, so even the strongest difficulty is shown not to turn
  // an absent rate into a real one.
  BlastPlayingScene* layer = readLevel(minimalRecord(), setUpAt(0, 0, 20));
  EXPECT_EQ(layer->record.levelData.bombRate, -1);
  EXPECT_EQ(layer->record.difficultyLevel, 5);
}

TEST_F(LevelRecordTest, TheIndexRulePicksTheEntryAndFallsBackInsideTheFile) {
  std::vector<Record> records;
  // Each entry's moves equal its position plus one, so the moves read back tell which entry was
  // chosen.
  for (int moves = 1; moves <= 55; ++moves) {
    Record record = minimalRecord();
    // This relies on minimalRecord placing Moves first.
    record[0].second = std::to_string(moves);
    records.push_back(record);
  }
  struct Case {
    // With 55 entries, indexes past the end repeat the last five: 55 goes to entry 50 with 51
    // moves, and 59 to entry 54 with 55 moves.
    int index, moves;
  } cases[] = {{0, 1}, {54, 55}, {55, 51}, {59, 55}, {79, 55}, {80, 51}, {1000, 51 + (1000 - 50 - 25) % 5}};
  for (const Case& c : cases) {
    testing_support::LogCapture log;
    // Index 20 and above lose one move; level indexes are multiples of 5 or not, coins 0.
    BlastPlayingScene* layer = readLevel(records, setUpAt(c.index));
    int byIndex = c.index >= 20 && c.index <= 199 ? 1 : 0;
    EXPECT_EQ(layer->level.movesLeft, c.moves - byIndex) << c.index;
    // Five wraps of 5 take off 25 at most, so 79 lands on 54 silently, while 80 would still be at
    // 55 and needs the logged fallback.
    EXPECT_EQ(log.count("past the end"), c.index >= 80 ? 1u : 0u) << c.index;
  }
}

TEST_F(LevelRecordTest, AnUnreadableOrEmptyFileBuildsNoBoard) {
  std::filesystem::remove(levelAssets / "LevelOfGuanKaList.plist");
  BlastPlayingScene* layer = newLayer();
  // This test calls readLevelRecord itself to see its return value, so it prepares the layer by
  // hand first.
  layer->InitBlankData();
  testing_support::LogCapture log;
  EXPECT_FALSE(layer->readLevelRecord({}, handOvers.sink()));
  // The missing file and the file with no records fail for different reasons, so each must log its
  // own message, and neither hands any data over.
  writeLevels({});
  EXPECT_FALSE(layer->readLevelRecord({}, handOvers.sink()));
  EXPECT_TRUE(handOvers.levelData.empty());
  EXPECT_EQ(log.count("cannot be read"), 1u);
  EXPECT_EQ(log.count("holds no level"), 1u);
}

TEST_F(LevelRecordTest, FaultsOfTheRecordAreSkippedOrClampedAndLoggedOnce) {
  // Of the five full groups only the first and the last survive, giving cells 0 and 1. The
  // repeated cell 0 keeps code 1 rather than 3, and the trailing 9,0 is too short to form a group.
  Record record = {{"Moves", "20"},
                   // cell 80 and -1 outside, cell 0 twice, a partial last group
                   {"LineData", "0,0,0,1,0,80,0,0,2,0,0,0,0,3,0,-1,0,0,2,0,1,0,0,2,0,9,0"},
                   {"Scores", "100,200,0"},
                   {"NumOfTarget", "1,5,2,5,3,5,4,5,5,5"},
                   {"Generate", "1,1,2,1,3,1,4,1,5,1,6,1,7,1,8,1,9,1,10,1"},
                   {"NumOfEnergy", "2"}};
  testing_support::LogCapture log;
  BlastPlayingScene* layer = readLevel(record);
  ASSERT_EQ(layer->record.lineData.size(), 2u);
  EXPECT_EQ(layer->record.lineData[0].cell, 0);
  EXPECT_EQ(layer->record.lineData[0].code, 1);
  EXPECT_EQ(layer->record.lineData[1].cell, 1);
  // A third threshold below the second is raised to it, so the list never descends.
  EXPECT_EQ(layer->record.starThresholds, (std::vector<int>{100, 200, 200}));
  // Five target pairs are cut to four, hence 8 numbers. Ten egg pairs are cut to nine, hence 18
  // numbers and a weight total of 9.
  EXPECT_EQ(layer->record.targetList.size(), 8u);
  EXPECT_EQ(layer->record.eggItems.size(), 18u);
  EXPECT_EQ(layer->record.eggWeightSums[8], 9);
  EXPECT_EQ(layer->record.energySpec, (std::vector<int>{2, 14}));
  // Cells 80 and -1 are both outside the board, yet the fault is logged once per kind, not per
  // cell.
  EXPECT_EQ(log.count("outside 0..71"), 1u);
  EXPECT_EQ(log.count("listed again"), 1u);
  EXPECT_EQ(log.count("partial"), 1u);
  EXPECT_EQ(log.count("third star"), 1u);
  EXPECT_EQ(log.count("more than four"), 1u);
  EXPECT_EQ(log.count("more than nine"), 1u);
  EXPECT_EQ(log.count("energy amount"), 1u);
  // Seven kinds of fault are checked above, so the total also catches any extra or repeated line.
  EXPECT_EQ(log.lines().size(), 7u);
}

TEST_F(LevelRecordTest, MoreThanSeventyTwoGroupsKeepTheFirstOfEachCell) {
  std::vector<int> values;
  // The second round repeats every cell with code 2, so finding code 1 everywhere proves that the
  // first group won.
  for (int round = 0; round < 2; ++round)
    for (int cell = 0; cell < 72; ++cell) values.insert(values.end(), {cell, 0, 0, 1 + round, 0});
  RecordProblems problems(0);
  testing_support::LogCapture log;
  std::vector<LineDataEntry> groups = record_checks::lineDataGroups(values, problems);
  ASSERT_EQ(groups.size(), 72u);
  for (const LineDataEntry& entry : groups) EXPECT_EQ(entry.code, 1);
  EXPECT_EQ(log.count("more than 72"), 1u);
}

TEST_F(LevelRecordTest, TheEnergyColourIsCorrectedOrDrawnFromTheLevelsColours) {
  struct Case {
    // No value means the key is absent and the spec is drawn at random. An empty list means the
    // key is there without numbers, which takes defaults and draws nothing.
    std::optional<std::vector<int>> fromRecord;
    std::array<int, 6> colours;
    int count;
    std::vector<int> script;
    std::vector<int> expected;
    // The draw count is checked because an extra draw would shift every later value taken from the
    // same source.
    std::size_t draws;
  } cases[] = {
      {std::vector<int>{3, 15}, {1, 3}, 2, {}, {3, 15}, 0},
      {std::vector<int>{5, 15}, {2, 3}, 2, {}, {2, 15}, 0},      // not a board colour: the first one
      {std::vector<int>{5, 15}, {}, 0, {}, {0, 15}, 0},          // no colour at all
      {std::vector<int>{}, {4}, 1, {}, {4, 14}, 0},              // empty: the first colour, default amount
      {std::vector<int>{3, 0}, {3}, 1, {}, {3, 14}, 0},          // an amount below 1 would divide by zero
      {std::nullopt, {2, 5, 6}, 3, {4, 3}, {5, 17}, 2},          // colour [4 % 3], amount 14 + 3 % 4
      {std::nullopt, {}, 0, {7}, {0, 14}, 0},                    // nothing to draw from: no draw at all
  };
  for (const Case& c : cases) {
    auto source = std::make_unique<engine::ScriptedRandom>(c.script);
    // The pointer is taken before ownership moves to the engine, and stays usable until the next
    // round installs another source.
    engine::ScriptedRandom* script = source.get();
    engine::setRandomSource(std::move(source));
    RecordProblems problems(0);
    EXPECT_EQ(chooseEnergySpec(c.fromRecord, c.colours, c.count, problems), c.expected);
    EXPECT_EQ(script->drawn(), c.draws);
  }
}

}  // namespace
