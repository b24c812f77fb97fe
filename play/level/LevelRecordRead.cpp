/*
 * Turns one entry of the level plist into the scene's start state. RecordValues looks up the keys,
 * falling back to the key table's defaults; record_checks trims or repairs lists, and level_rules
 * and chooseEnergySpec derive the rest. Order matters: board placement and target setup run midway
 * on the values stored so far, and LevelData is handed over twice. Reading fails only when the
 * file cannot be parsed or holds no level.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "play/BlastPlayingScene.h"
#include "play/level/EnergySpec.h"
#include "play/level/LevelRules.h"
#include "play/level/RecordChecks.h"
#include "play/level/RecordKeys.h"
#include "play/level/RecordText.h"

namespace {

constexpr const char* kLevelFile = "LevelOfGuanKaList.plist";

// Lookups in one LevelRecord with the defaults of the key table.
class RecordValues {
 public:
  RecordValues(const engine::PlistValue& record, RecordProblems& problems) : record_(record), problems_(problems) {}

  // Numbers become text so that 12 and "12" go through one parser. A value of another type gives
  // an empty string, so number() returns 0 for it, not the table's default; that default needs a
  // null lookup.
  std::optional<std::string> text(std::string_view key) const {
    const engine::PlistValue& value = record_[key];
    if (value.isString()) return value.asString();
    if (value.isNumber()) return std::to_string(value.asInteger());
    if (!value.isNull()) return std::string();
    if (recordKey(key).required) problems_.report(key, "required key is missing");
    return std::nullopt;
  }
  bool has(std::string_view key) const { return record_.contains(key); }

  int number(std::string_view key) const {
    std::optional<std::string> found = text(key);
    return found ? record_text::readInt(*found) : recordKey(key).absent;
  }
  std::vector<int> list(std::string_view key) const {
    std::vector<int> values;
    if (std::optional<std::string> found = text(key)) BlastPlayingScene::TransferStringToIntArr(*found, values);
    return values;
  }

 private:
  const engine::PlistValue& record_;
  RecordProblems& problems_;
};

// An absent key leaves the rates untouched, and a short list replaces only the leading ones: "5,8"
// sets two and keeps the third.
void readThreeRates(const RecordValues& values, std::string_view key, std::array<int, 3>& rates) {
  if (!values.has(key)) return;
  std::vector<int> list = values.list(key);
  for (std::size_t i = 0; i < rates.size() && i < list.size(); ++i) rates[i] = list[i];
}

}  // namespace

bool BlastPlayingScene::readLevelRecord(const LevelReadInputs& inputs, const LevelHandOver& handOver) {
  const int L = level.levelIndex;
  RecordProblems problems(L);

  std::optional<engine::PlistValue> file =
      engine::PropertyList::parseFile(engine::FileSystem::instance().fullPath(kLevelFile));
  if (!file) {
    engine::logf(engine::LogLevel::Error, "level", "%s cannot be read", kLevelFile);
    return false;
  }
  // Stored before entries is taken, because entries and levelRecord point into this object and
  // live only as long as it does.
  record.levelDict = std::make_shared<const engine::PlistValue>(std::move(*file));
  const engine::PlistValue& entries = (*record.levelDict)["LevelDataList"];
  record.levelCount = entries.isArray() ? static_cast<int>(entries.size()) : 0;
  level_rules::EntryChoice choice = level_rules::chooseEntry(L, record.levelCount);
  if (choice.index < 0) {
    engine::logf(engine::LogLevel::Error, "level", "%s holds no level", kLevelFile);
    return false;
  }
  if (choice.beyondWraps) problems.report("index", "past the end of the file; level entry " + std::to_string(choice.index) + " is played");
  record.levelRecord = &entries[choice.index];
  const engine::PlistValue& recordDict = (*record.levelRecord)[0];
  if (!recordDict.isDict()) problems.report("entry", "the level entry holds no record");
  RecordValues values(recordDict, problems);
  LevelData& data = record.levelData;

  values.text("Target");

  static constexpr std::string_view kTipKeys[] = {"Tips", "Tips2", "Tips3"};
  for (std::size_t t = 0; t < record.tipPaths.size(); ++t) {
    if (!values.has(kTipKeys[t])) continue;
    record.tipPaths[t] = values.list(kTipKeys[t]);
    ++boosters.tutorialStep;
    ++boosters.tutorialStepsTotal;
  }

  // For example, 25 moves at level index 24 with 130 coins lose 1 for the level and 3 for the
  // coins, leaving 21.
  level.movesLeft = level_rules::adjustMoves(values.number("Moves"), L, inputs.totalCoin);
  data.startMoves = level.movesLeft;

  data.bombRate = values.number("Bomb");
  data.shellRate = values.number("FruitLock");
  readThreeRates(values, "Barrel", data.barrelRates);
  readThreeRates(values, "Box", data.boxRates);
  readThreeRates(values, "RadishBox", data.radishBoxRates);

  record.lineData = record_checks::lineDataGroups(values.list("LineData"), problems);
  record.machineFill = values.number("ColorMachine");

  // Runs once the rates, line data and machine fill are stored. The bomb rate is still the
  // record's own here; the difficulty raise comes later.
  InitFruitPostion();

  record.starThresholds = values.list("Scores");
  record_checks::checkStarThresholds(record.starThresholds, problems);
  record.targetList = values.list("NumOfTarget");
  record_checks::limitTargets(record.targetList, problems);

  record.honeyMonsterHits = values.number("NumOfMonster");
  record.coconutRate = values.number("Coconut");
  record.chameleonRate = values.number("Chameleon");
  record.eggRate = values.number("EggGenerate");

  if (values.has("Generate")) {
    record.eggItems = values.list("Generate");
    record_checks::limitEggItems(record.eggItems, problems);
    std::size_t pairs = record.eggItems.size() / 2;
    // Running sums: weights 20, 30 and 50 become 20, 50 and 100. limitEggItems left at most nine
    // pairs, so j stays inside eggWeightSums.
    for (std::size_t j = 0; j < pairs; ++j)
      record.eggWeightSums[j] = (j == 0 ? 0 : record.eggWeightSums[j - 1]) + record.eggItems[2 * j + 1];
  }

  Init_LevelTarget_Positon();
  // The popups read the target codes beside the start counts; a score level has none.
  if (record.targetList.size() >= 2)
    for (std::size_t k = 0; k < data.targetCodes.size() && 2 * k < record.targetList.size(); ++k)
      data.targetCodes[k] = record.targetList[2 * k];

  level.movesLeft = level_rules::addTargetMovesBonus(level.movesLeft, record.targetList, targets.targetLeft);
  data.startMoves = level.movesLeft;

  // Carries the final moves and the target codes, but not yet the energy values or the raised bomb
  // rate; the hand-over at the end adds those.
  if (handOver.setCurrentLevelData) handOver.setCurrentLevelData(data);
  if (handOver.setLimitMoves) handOver.setLimitMoves(level.movesLeft);

  std::optional<std::vector<int>> energy;
  // Presence decides, not content: an empty list still fills the optional, which gives the level's
  // first colour and the default amount instead of a drawn pair.
  if (values.has("NumOfEnergy")) energy = values.list("NumOfEnergy");
  record.energySpec = chooseEnergySpec(energy, board.levelColours, board.levelColourCount, problems);
  data.energyColor = record.energySpec[0];
  data.energyAmount = record.energySpec[1];

  record.difficultyBase = values.number("Difficult");
  level_rules::Difficulty difficulty =
      level_rules::applyDifficulty(inputs.dynamicDifficult, record.difficultyBase, data.bombRate);
  record.difficultyLevel = difficulty.level;
  data.bombRate = difficulty.bombRate;

  if (handOver.setCurrentLevelData) handOver.setCurrentLevelData(data);
  return true;
}
