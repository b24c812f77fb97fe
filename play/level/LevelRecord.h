#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/LevelData.h"
#include "engine/platform/PropertyList.h"

// One cell of a level's "LineData": five integers in the order of the file.
struct LineDataEntry {
  int cell = 0;
  int ground = 0;
  int extra = 0;
  int code = 0;
  int attr = 0;
};

// What the level scene keeps of the level file and of the chosen record.
struct LevelRecordFields {
  // The whole level file, held for the life of the scene; levelRecord points into it.
  std::shared_ptr<const engine::PlistValue> levelDict;
  int levelCount = 0;
  const engine::PlistValue* levelRecord = nullptr;  // the chosen level entry (an array)

  std::vector<int> targetList;      // "NumOfTarget": (TargetCode, amount) pairs or one score goal
  std::vector<LineDataEntry> lineData;
  std::vector<int> starThresholds;  // "Scores": one, two and three stars
  std::array<std::vector<int>, 3> tipPaths;  // "Tips", "Tips2", "Tips3"
  std::vector<int> energySpec;      // colour, amount
  int honeyMonsterHits = -1;
  int coconutRate = -1;
  int chameleonRate = 0;
  int eggRate = -1;
  std::vector<int> eggItems;        // (EggItemCode, weight) pairs
  std::array<int, 9> eggWeightSums{};
  int machineFill = 0;
  int difficultyLevel = 0;          // 0..5
  int difficultyBase = 5;

  // The scene's own copy; placement and refill read the rates from here.
  LevelData levelData;
};
