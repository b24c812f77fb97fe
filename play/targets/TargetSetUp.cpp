// The target slots of a level: amounts capped by the board, the target bar
// with the energy meter, and one icon per target.

#include <algorithm>

#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/targets/TargetRules.h"

namespace {

constexpr engine::Vec2 kTargetBarAt{240, 722};
constexpr int kMaxSlots = 4;

// The braces fill BoardSupply in the order its fields are declared. The two counts are both ints
// and the two arrays share a type, so swapping fields there would still compile and cap the wrong
// targets.
target_rules::BoardSupply boardSupply(const BlastPlayingScene& scene) {
  const BoardFields& board = scene.board;
  return {board.blueMonsterCellCount, board.iceCount, board.jarLayerCounts, board.barrelLayerCounts};
}

// The energy meter sits on the bar: a circle filling from the bottom, with its glow over it.
void buildTargetBar(BlastPlayingScene& scene) {
  TargetFields& targets = scene.targets;
  targets.targetBar = engine::Sprite::create("QX_Game_Board.png");
  engine::Sprite* bar = targets.targetBar;
  if (!bar) return;
  bar->setPosition(kTargetBarAt);
  scene.addChild(bar, 2);

  const engine::Size size = bar->getContentSize();
  // Measured inside the bar, not on the screen, because circle and glow are added as the bar's
  // children.
  const engine::Vec2 meterAt(size.width / 2, size.height / 2 + 6);
  auto* circle = engine::ProgressTimer::create(engine::Sprite::create("EnergyCircle.png"));
  if (circle) {
    circle->setType(engine::ProgressType::Bar);
    circle->setMidpoint({0, 0});
    // Only the height changes with the percentage, and the midpoint's y of 0 holds the lower edge
    // still.
    circle->setBarChangeRate({0, 1});
    circle->setReverseDirection(false);
    circle->setPercentage(0);
    circle->setPosition(meterAt);
    bar->addChild(circle, 2);
  }
  targets.energyCircle = circle;
  targets.energyGlow = engine::Armature::create("xnh_guangquan");
  if (engine::Armature* glow = targets.energyGlow) {
    glow->setPosition(meterAt);
    // Starts invisible, although it is already in place above the circle.
    glow->setOpacity(0);
    bar->addChild(glow, 3);
  }
}

}  // namespace

// Whole pairs only, and no more than the four entries of the slot arrays: one value gives 0 slots,
// six give 3, ten still give 4.
int BlastPlayingScene::targetSlotCount() const {
  return std::min(static_cast<int>(record.targetList.size() / 2), kMaxSlots);
}

int BlastPlayingScene::targetCodeOf(int slot) const {
  return slot >= 0 && slot < targetSlotCount() ? record.targetList[2 * slot] : 0;
}

// The first slot wins if a code is listed twice; -1 means the level does not ask for it.
int BlastPlayingScene::targetSlotOf(int code) const {
  for (int k = 0; k < targetSlotCount(); ++k)
    if (record.targetList[2 * k] == code) return k;
  return -1;
}

// Needs the board's counts, the target list, the level index and the visible size in place
// beforehand. Amounts are capped inside the list itself before anything copies them: an ice target
// of 30 on a board with 18 covers becomes 18 in the list, in targetLeft and in targetStartCounts
// alike.
void BlastPlayingScene::Init_LevelTarget_Positon() {
  std::vector<int>& list = record.targetList;
  LevelData& data = record.levelData;
  const int values = static_cast<int>(list.size());
  const target_rules::BoardSupply supply = boardSupply(*this);

  // Steps over (code, amount) pairs; a single value has no partner, so a score goal is left as it
  // is.
  for (int at = 0; at + 1 < values; at += 2) list[at + 1] = target_rules::cappedAmount(list[at], list[at + 1], supply, level.levelIndex);
  if (values != 1) {
    for (int k = 0; k < targetSlotCount(); ++k) {
      targets.targetLeft[k] = list[2 * k + 1];
      data.targetStartCounts[k] = list[2 * k + 1];
    }
  }
  buildTargetBar(*this);

  const engine::Size visible = level.visibleSize;
  // A score level fills entry 0 by hand and reports a targetCount of 1, while targetSlotCount()
  // stays 0 for it. Loops over the slots therefore skip score levels.
  if (values == 1 && list[0] >= target_rules::ScoreGoalFrom) {
    targets.targetLeft[0] = list[0];
    data.targetStartCounts[0] = list[0];
    const engine::Vec2 goal = target_rules::scoreGoalPosition(visible);
    targets.targetIconPoints[0] = goal;
    data.targetIconPos[0] = {static_cast<int>(goal.x), static_cast<int>(goal.y)};
    data.scoreMode = 1;
    data.targetCount = 1;
    return;
  }
  data.scoreMode = 0;
  data.targetCount = targetSlotCount();
  for (int k = 0; k < targetSlotCount(); ++k) {
    const engine::Vec2 at = target_rules::iconPosition(k, values, visible);
    // Stored before the picture is tried, so pieces have a point to fly to even when no icon is
    // made. arrivalSlot tells slots apart by x alone, so no two icons may share an x.
    targets.targetIconPoints[k] = at;
    data.targetIconPos[k] = {static_cast<int>(at.x), static_cast<int>(at.y)};
    const target_rules::TargetIcon icon = target_rules::iconOf(list[2 * k]);
    engine::Sprite* sprite = icon.picture.empty() ? nullptr : engine::Sprite::create(icon.picture);
    if (!sprite) continue;
    sprite->setOpacity(static_cast<std::uint8_t>(icon.opacity));
    // Hidden by its scale until TargetShowOut finds it by its tag and sets it to 0.8.
    sprite->setScale(0);
    sprite->setPosition(at);
    addChild(sprite, 2, BoardTag::TargetIcon + k);
  }
}
