/*
 * Keeps the numbers shown during a level, mostly as an int beside the bitmap-font label that
 * displays it. init reads the starting values from GlobalData and the level data and builds the
 * labels; later calls change a number, then its text, often with a short pulse. Target labels come
 * separately: InitTargetLabel creates them at scale 0 and TargetNumShowOut reveals them. A label
 * can be null when its creation failed, so the counting goes on without it.
 */
#include "play/hud/ShowLevelTime.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "app/Text64.h"
#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"

namespace {

constexpr const char* kScoreFont = "Game_Font_Score.fnt";
constexpr const char* kMovesFont = "Game_Font_Moves.fnt";
constexpr const char* kEnergyFont = "BatEnergy_Font_Num.fnt";
constexpr const char* kMonsterFont = "DiffuseKingFont.fnt";
constexpr const char* kBoosterFont = "Booster_Num_Font.fnt";
constexpr const char* kTargetFont = "Game_Font_CandyTarget.fnt";
constexpr const char* kScoreTargetFont = "Game_Font_ScoreForTarget.fnt";

// The moves stand 27 points above (375, 730), where they would cover the
// score 20 points below at any legible size of the two fonts.
constexpr engine::Vec2 kMovesAt{375, 757};

// The booster labels sit 24 points right of their buttons (x 140, 240, 340).
constexpr float kBoosterLabelX[4] = {0, 164, 264, 364};

// Scale to `peak` and back to `rest`, `half` seconds each way.
engine::ActionInterval* pulse(float peak, float rest, float half) {
  // The second step ends on the resting scale, so a label that rests at 0.7 must pass 0.7 here,
  // not 1.
  return engine::Sequence::create(engine::ScaleTo::create(half, peak), engine::ScaleTo::create(half, rest));
}

void show(engine::Label* label, int value) {
  if (label) label->setString(format64("%d", value));
}

}  // namespace

bool ShowLevelTime::init() {
  if (!engine::Layer::init()) return false;
  hudLayer = engine::Layer::create();
  if (hudLayer) addChild(hudLayer, 0);

  GlobalData& data = GlobalData::instance();
  hudLevelIndex = data.GetCurrentLevel();
  hudLevelData = data.GetCurrentLevelData();

  // Level indexes start at 0, so index 0 is shown as level 1.
  addLabel(kScoreFont, hudLevelIndex + 1, {140, 780});
  scoreShown = 0;
  scoreLabel = addLabel(kScoreFont, scoreShown, {360, 710});
  if (engine::Sprite* board = engine::Sprite::create("BatEnergy_Board.png")) {
    board->setPosition(240, 665);
    if (hudLayer) hudLayer->addChild(board, 0);
  }
  if (engine::Sprite* fruit = engine::Sprite::create(format64("Fruit%d.png", hudLevelData.energyColor))) {
    fruit->setPosition(200, 665);
    fruit->setScale(0.5f);
    // Added to this layer at z 1, above hudLayer at z 0, so the board picture does not cover the
    // fruit.
    addChild(fruit, 1);
  }
  energyCount = 0;
  energyCountLabel = addLabel(kEnergyFont, energyCount, {235, 667});
  if (engine::Label* amount = engine::Label::createWithBMFont(kEnergyFont, format64("%s%d", "/", hudLevelData.energyAmount))) {
    amount->setPosition(264, 667);
    if (hudLayer) hudLayer->addChild(amount, 0);
  }
  movesShown = data.GetLimitMoves();
  movesLabel = addLabel(kMovesFont, movesShown, kMovesAt);

  for (int cell = 0; cell < CellCount; ++cell) {
    monsterHits[cell] = 0;
    // Each cell gets its label up front, at scale 0, and SetMonsterNum later places it and lets it
    // grow.
    monsterLabels[cell] = addLabel(kMonsterFont, 0, {0, 0});
    if (monsterLabels[cell]) monsterLabels[cell]->setScale(0);
  }

  boosterLabelY = 81;
  // Boosters are numbered 1 to 3, so entry 0 of kBoosterLabelX is only filler.
  for (int k = 1; k <= 3; ++k) {
    boosterShown[k] = data.getToolNum(k);
    boosterLabels[k] = addLabel(kBoosterFont, boosterShown[k], {kBoosterLabelX[k], static_cast<float>(boosterLabelY)});
    if (boosterLabels[k]) boosterLabels[k]->setVisible(boosterShown[k] > 0);
  }
  return true;
}

engine::Label* ShowLevelTime::addLabel(const char* font, int value, engine::Vec2 position) {
  engine::Label* label = engine::Label::createWithBMFont(font, format64("%d", value));
  if (!label) return nullptr;
  label->setPosition(position);
  if (hudLayer) hudLayer->addChild(label, 0);
  return label;
}

void ShowLevelTime::UpdateScoreLabel(int points) {
  scoreShown += points;
  show(scoreLabel, scoreShown);
}

void ShowLevelTime::UpdateLimitMove(int delta) {
  // The count stops at 0: with 1 move shown, a delta of -3 gives 0, not -2.
  movesShown = std::max(0, movesShown + delta);
  show(movesLabel, movesShown);
  if (!movesLabel) return;
  if (movesShown >= 2) {
    movesLabel->runAction(pulse(1.1f, 1, 0.2f));
    return;
  }
  // The last move, and none left: a slow pulse that does not stop; at 0 it starts afresh.
  if (movesShown == 0) movesLabel->stopAllActions();
  movesLabel->runAction(engine::RepeatForever::create(pulse(1.1f, 1, 1)));
}

void ShowLevelTime::InitTargetLabel(int slot, engine::Vec2 iconPosition, int count) {
  // Counted before the range check, so the total can exceed TargetLabelSlots; TargetNumShowOut
  // caps it for that reason.
  ++targetLabelCount;
  if (slot < 0 || slot >= TargetLabelSlots) return;
  // A score goal has its own font and sits right on the icon position; other counts stand 15
  // points right of it and 10 below.
  const bool scoreGoal = slot == 0 && hudLevelData.scoreMode == 1;
  engine::Vec2 position = scoreGoal ? iconPosition : iconPosition + engine::Vec2(15, -10);
  engine::Label* label = engine::Label::createWithBMFont(scoreGoal ? kScoreTargetFont : kTargetFont, format64("%d", count));
  if (!label) return;
  label->setPosition(position);
  label->setScale(0);
  if (hudLayer) hudLayer->addChild(label, 0);
  targetLabels[slot] = label;
}

void ShowLevelTime::TargetNumShowOut() {
  for (int slot = 0; slot < std::min(targetLabelCount, TargetLabelSlots); ++slot) {
    engine::Label* label = targetLabels[slot];
    if (!label) continue;
    if (slot == 0 && hudLevelData.scoreMode == 1) {
      label->setScale(0.7f);
      label->runAction(pulse(0.8f, 0.7f, 0.2f));
    } else {
      label->setScale(1);
      label->runAction(pulse(1.1f, 1, 0.2f));
    }
  }
}

void ShowLevelTime::UpdateTargetLabel(int slot, int left) {
  engine::Label* label = getTargetLabel(slot);
  if (!label) return;
  if (left <= 0) {
    if (engine::Sprite* tick = engine::Sprite::create("QX_Game_Tick.png")) {
      tick->setPosition(label->getPosition());
      tick->setScale(0.9f);
      if (hudLayer) hudLayer->addChild(tick, 0);
    }
    // The label is hidden, not removed, so the pointer in targetLabels stays usable.
    label->setScale(0);
  }
  show(label, left);
}

// Adds one unit of energy and returns the fill in whole percent, rounded down: with an amount of
// 3, successive calls return 33, 66 and 100.
int ShowLevelTime::UpdateEnergyNum() {
  const int amount = hudLevelData.energyAmount;
  // With an amount of 0 this resets the count on every call, so the label shows 1 each time.
  if (energyCount >= amount) energyCount = 0;
  ++energyCount;
  show(energyCountLabel, energyCount);
  // A level without an amount has a meter that never fills.
  if (amount <= 0) return 0;
  const int percent = energyCount * 100 / amount;
  // The count is already back at 0 when 100 is returned, so the return value is the caller's only
  // sign that the meter filled.
  if (percent == 100) {
    energyCount = 0;
    show(energyCountLabel, 0);
  }
  return percent;
}

void ShowLevelTime::SetMonsterNum(int cell, int hits, engine::Vec2 cellCentre) {
  if (!isCell(cell)) return;
  monsterHits[cell] = hits;
  engine::Label* label = monsterLabels[cell];
  if (!label) return;
  show(label, hits);
  label->setPosition(cellCentre + engine::Vec2(20, -20));
  label->runAction(engine::ScaleTo::create(0.5f, 1));
}

int ShowLevelTime::UpdateMonsterNum(int cell) {
  if (!isCell(cell) || monsterHits[cell] < 0) return 0;
  // The stored count goes down even without a label, so the returned value does not depend on the
  // display.
  const int left = --monsterHits[cell];
  engine::Label* label = monsterLabels[cell];
  if (!label) return left;
  show(label, left);
  if (left != 0) {
    label->runAction(pulse(1.1f, 1, 0.2f));
  } else {
    // A scale action still running could enlarge the label again, so it is also moved out of view.
    label->setPosition(-50, -50);
    label->setScale(0);
  }
  return left;
}

void ShowLevelTime::UpdateToolUsedNum(int booster, int delta) {
  if (!isBooster(booster)) return;
  // The delta applies to the number stored in GlobalData, not to the one shown, and the stored
  // number is left alone. With 3 stored, two calls with -1 both show 2.
  showBoosterCount(booster, GlobalData::instance().getToolNum(booster) + delta);
}

void ShowLevelTime::showBoosterCount(int booster, int count) {
  boosterShown[booster] = count;
  engine::Label* label = boosterLabels[booster];
  if (!label) return;
  label->setVisible(count > 0);
  show(label, count);
}

void ShowLevelTime::SetToolNumUnvisible(int booster) {
  // Only the visibility changes; boosterShown keeps its count, and the next positive count shows
  // the label again.
  if (engine::Label* label = getBoosterLabel(booster)) label->setVisible(false);
}

void ShowLevelTime::UpdateToolNumPositionY(int y) {
  // Labels sit 15 points below the given height: a y of 96 gives 81, the height set in init.
  boosterLabelY = y - 15;
  for (int k = 1; k <= 3; ++k)
    if (boosterLabels[k]) boosterLabels[k]->setPositionY(static_cast<float>(boosterLabelY));
}

// These getters answer an index out of range with 0 or null, so callers such as UpdateTargetLabel
// need only a null check.
int ShowLevelTime::getMonsterHits(int cell) const { return isCell(cell) ? monsterHits[cell] : 0; }
int ShowLevelTime::getBoosterShown(int booster) const { return isBooster(booster) ? boosterShown[booster] : 0; }
engine::Label* ShowLevelTime::getTargetLabel(int slot) const {
  return slot >= 0 && slot < TargetLabelSlots ? targetLabels[slot] : nullptr;
}
engine::Label* ShowLevelTime::getMonsterLabel(int cell) const { return isCell(cell) ? monsterLabels[cell] : nullptr; }
engine::Label* ShowLevelTime::getBoosterLabel(int booster) const {
  return isBooster(booster) ? boosterLabels[booster] : nullptr;
}
