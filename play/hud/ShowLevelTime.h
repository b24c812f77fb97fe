#pragma once

#include <array>

#include "app/LevelData.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {
class Label;
}

// The heads-up display of a level: level number, score, moves, the target
// counts, the energy meter's numbers, the honey monsters' hit counters and the
// booster counts. It only writes numbers; the pictures they sit on belong to
// the level scene. Every label may be missing (a font that cannot be loaded);
// the operations then change the numbers without showing them.
class ShowLevelTime : public engine::Layer {
 public:
  static constexpr int TargetLabelSlots = 3;
  static constexpr int CellCount = 72;

  static ShowLevelTime* create() { return engine::create<ShowLevelTime>(); }
  bool init() override;

  // `points` more on the score label.
  void UpdateScoreLabel(int points);
  // Moves shown change by delta (never below 0), with the pulse of the new count.
  void UpdateLimitMove(int delta);
  // The count label of a target slot (slots 0..2 get one), hidden until TargetNumShowOut.
  void InitTargetLabel(int slot, engine::Vec2 iconPosition, int count);
  // The target labels appear with a pulse.
  void TargetNumShowOut();
  // Shows what is left of a slot; at 0 or less a tick takes the label's place.
  void UpdateTargetLabel(int slot, int left);
  // One energy fruit more; the fill in percent (100 empties the count again).
  int UpdateEnergyNum();
  // A honey monster's hit counter appears at its cell.
  void SetMonsterNum(int cell, int hits, engine::Vec2 cellCentre);
  // One hit on a honey monster; the hits left.
  int UpdateMonsterNum(int cell);
  // Shows the stored count of a booster plus delta.
  void UpdateToolUsedNum(int booster, int delta);
  void SetToolNumUnvisible(int booster);
  void UpdateToolNumPositionY(int y);

  // What the display shows, for the level scene and for tests.
  int getScoreShown() const { return scoreShown; }
  int getMovesShown() const { return movesShown; }
  int getEnergyCount() const { return energyCount; }
  int getTargetLabelCount() const { return targetLabelCount; }
  int getMonsterHits(int cell) const;
  int getBoosterShown(int booster) const;
  engine::Label* getScoreLabel() const { return scoreLabel; }
  engine::Label* getMovesLabel() const { return movesLabel; }
  engine::Label* getEnergyCountLabel() const { return energyCountLabel; }
  engine::Label* getTargetLabel(int slot) const;
  engine::Label* getMonsterLabel(int cell) const;
  engine::Label* getBoosterLabel(int booster) const;
  engine::Layer* getHudLayer() const { return hudLayer; }

 private:
  static bool isBooster(int booster) { return booster >= 1 && booster <= 3; }
  static bool isCell(int cell) { return cell >= 0 && cell < CellCount; }
  engine::Label* addLabel(const char* font, int value, engine::Vec2 position);
  void showBoosterCount(int booster, int count);

  engine::Layer* hudLayer = nullptr;
  int hudLevelIndex = 0;
  LevelData hudLevelData{};
  engine::Label* scoreLabel = nullptr;
  int scoreShown = 0;
  engine::Label* movesLabel = nullptr;
  int movesShown = 0;
  std::array<engine::Label*, TargetLabelSlots> targetLabels{};
  int targetLabelCount = 0;
  engine::Label* energyCountLabel = nullptr;
  int energyCount = 0;
  std::array<int, CellCount> monsterHits{};
  std::array<engine::Label*, CellCount> monsterLabels{};
  // By BoosterType 1..3 (slot 0 unused).
  std::array<engine::Label*, 4> boosterLabels{};
  std::array<int, 4> boosterShown{};
  int boosterLabelY = 81;
};
