#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "play/BlastPlayingScene.h"
#include "support/AppFixture.h"
#include "support/LevelFiles.h"
#include "support/Paths.h"

namespace play_testing {

using Record = testing_support::LevelRecord;
using testing_support::joined;
using testing_support::writeLevelFile;

// A record with the required keys and the given "LineData".
Record minimalRecord(const std::string& lineData = "0,0,0,1,0");

// What the level scene reads besides the record.
struct LevelSetUp {
  int levelIndex = 0;
  int highestLevel = 1;
  LevelReadInputs inputs;
};
LevelSetUp setUpAt(int levelIndex, int totalCoin = 0, int dynamicDifficult = 0, int highestLevel = 1);

// Every hand-over the record reader makes, in order.
struct HandOvers {
  std::vector<LevelData> levelData;
  std::vector<int> limitMoves;
  LevelHandOver sink();
};

// The game's fixture (player data, Java part) with an asset folder holding every picture the board names (frames of a sheet where
// the game uses frames, own files where it uses files), the energy-drink font,
// and a level file written per test.
class BoardFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the level file with these records.
  void writeLevels(const std::vector<Record>& records);
  // Puts a level file in place of the written one.
  void useLevelFile(const std::filesystem::path& file);
  // Reads the level file in place into a fresh layer and builds its board.
  BlastPlayingScene* readLevelInPlace(const LevelSetUp& setUp);
  // A level layer, not yet built, on the running scene.
  BlastPlayingScene* newLayer();
  // Writes one record, reads it into a fresh layer and builds its board.
  BlastPlayingScene* readLevel(const Record& record, const LevelSetUp& setUp = {});
  BlastPlayingScene* readLevel(const std::vector<Record>& records, const LevelSetUp& setUp);

  // Whether a picture name is a frame of the sheet (else a file).
  static bool isFrame(const engine::Node* node);
  static std::string picture(const engine::Node* node);

  testing_support::TempDir levelAssets;
  HandOvers handOvers;
  bool lastReadOk = false;

 private:
  engine::RefPtr<engine::Texture> sheet_;
};

}  // namespace play_testing
