// The hint that points at a booster button when the level calls for one: a
// hand over the button, and the button bouncing until it is pressed.

#include "app/HandOverValues.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/widgets/MenuItem.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/boosters/BoosterBar.h"

namespace {

// What CheckTargetTool answers.
constexpr int kNoHint = 0;
constexpr int kScoreHint = 1;
constexpr int kFruitHint = 2;
constexpr int kIceOrKeyHint = 3;
constexpr int kObstacleHint = 4;
constexpr int kAnyHint = 5;

constexpr int kLollipop = BoosterType::Lollipop;
constexpr int kRainbowBomb = BoosterType::RainbowBomb;
constexpr int kReorder = BoosterType::Reorder;

bool between(int value, int low, int high) { return value >= low && value <= high; }

// The hint a target slot asks for by what is left of it; 0 when it asks for none.
int hintForSlot(int code, int left) {
  // Both bounds count: code 20 asks with 15 left, but not with 16.
  if ((code == 20 && between(left, 5, 15)) || ((code == 15 || code == 16) && between(left, 1, 2))) return kIceOrKeyHint;
  if (between(code, 1, 6) && between(left, 25, 44)) return kFruitHint;
  if ((between(code, -4, -1) && between(left, 10, 25)) || (code == ElementCode::Honey && between(left, 5, 13)))
    return kObstacleHint;
  return kNoHint;
}

// The booster to point at when none of those considered is owned.
int unownedChoice(int mode, int kind) {
  // Only mode 0 can name the reorder here. For a score hint it gets two draws in five and the rest
  // splits one to two: about 40% reorder, 20% lollipop, 40% rainbow bomb.
  if (mode == 0) {
    switch (kind) {
      case kScoreHint:
        if (engine::rand() % 5 < 2) return kReorder;
        return engine::rand() % 3 == 0 ? kLollipop : kRainbowBomb;
      case kFruitHint:
        if (engine::rand() % 4 < 2) return kReorder;
        return engine::rand() % 2 == 1 ? kRainbowBomb : kLollipop;
      case kIceOrKeyHint:
        if (engine::rand() % 4 == 0) return kReorder;
        return engine::rand() % 3 == 2 ? kLollipop : kRainbowBomb;
      case kObstacleHint:
        if (engine::rand() % 5 == 0) return kReorder;
        return engine::rand() % 2 == 1 ? kLollipop : kRainbowBomb;
      default: break;
    }
  }
  return engine::rand() % 3 == 0 ? kLollipop : kRainbowBomb;
}

// The booster to point at among those owned (c1..c3 the counts).
int ownedChoice(int mode, int c1, int c2, int c3) {
  // With both of the first two owned the reorder is left out, whatever c3 is. Outside mode 1 the
  // draw of 0 or 1, plus 1, gives kind 1 or 2.
  if (c1 > 0 && c2 > 0) {
    if (mode == 1) return engine::rand() % 3 == 0 ? kLollipop : kRainbowBomb;
    return engine::rand() % 2 + 1;
  }
  // The caller has found at least one owned among those considered, so no c1 here means c2, and
  // neither of them below means c3.
  if (mode == 1) return c1 > 0 ? kLollipop : kRainbowBomb;
  if (c1 <= 0 && c2 <= 0) return kReorder;
  const int owned = c1 > 0 ? kLollipop : kRainbowBomb;
  return c3 >= 1 && engine::rand() % 3 == 0 ? kReorder : owned;
}

// The lollipop opens at highest level 6, the rainbow bomb at 9 and the reorder at 12.
bool unlocked(int booster, int highestLevel) {
  if (highestLevel < 6) return false;
  if (booster >= kRainbowBomb && highestLevel <= 8) return false;
  return !(booster == kReorder && highestLevel <= 11);
}

}  // namespace

// The first check that applies decides: a hint already spent, eight or more cells in the sticky
// range, a score level, then the target slots.
int BlastPlayingScene::CheckTargetTool() {
  if (level.freeBoosterTip > 0) return kNoHint;
  int sticky = 0;
  for (const BoardCell& cell : board.boardCells)
    if (between(cell.code, ElementCode::Honey, ElementCode::JuiceJarFirst)) ++sticky;
  if (sticky >= 8) return kAnyHint;
  if (record.levelData.scoreMode == 1) {
    // With a target of 5000, a score of 4500 leaves 500 and hints; 4800 leaves 200 and does not.
    const int missing = targets.targetLeft[0] - cut.totalScore;
    return between(missing, 251, 799) ? kScoreHint : kNoHint;
  }
  if (record.targetList.size() < 2) return kAnyHint;
  // The earliest matching slot wins; with none matching the answer is still kAnyHint, not kNoHint.
  for (int slot = 0; slot < targetSlotCount(); ++slot)
    if (const int hint = hintForSlot(targetCodeOf(slot), targets.targetLeft[slot]); hint != kNoHint) return hint;
  return kAnyHint;
}

void BlastPlayingScene::ToolFigerShow(int mode, int kind) {
  if (getChildByTag(BoardTag::BoosterCaption)) return;
  const auto& counts = boosters.boosterCounts;
  const int considered = mode == 0 ? kReorder : kRainbowBomb;
  bool anyOwned = false;
  for (int k = kLollipop; k <= considered; ++k) {
    // An unlimited booster among those considered returns before the tip is marked spent, so a
    // later call can still hint.
    if (counts[k] == -1) return;
    anyOwned = anyOwned || counts[k] > 0;
  }
  const int booster = anyOwned ? ownedChoice(mode, counts[1], counts[2], counts[3]) : unownedChoice(mode, kind);

  engine::MenuItemImage* button = boosters.boosterButtons[booster];
  if (unlocked(booster, level.highestLevel) && button) {
    MusicPlayManager::instance().PlaySoundEffect("Music/Star_Achieved.mp3");
    // This hand carries the tag that the check at the top looks for, which stops a second hint
    // while it stands.
    booster_bar::addHand(this, button->getPosition(), 2, 1, BoardTag::BoosterCaption);
    booster_bar::addHand(this, button->getPosition(), 0, 3);
    engine::Action* bounce = engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.3f, 1),
        engine::CallFuncN::create([this](engine::Node* node) { ToolShinItself(node); }));
    bounce->setTag(ActionTag::BoosterHint);
    button->runAction(bounce);
  }
  // The tip is spent even when the booster was locked or had no button; CheckTargetTool then
  // answers kNoHint.
  level.freeBoosterTip = 1;
}

// The bounce calls this as its last step, back at scale 1, and the 1.4 second pulse then repeats
// until it is stopped.
void BlastPlayingScene::ToolShinItself(engine::Node* button) {
  if (!button) return;
  engine::Action* pulse = engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.7f, 1.15f), engine::ScaleTo::create(0.7f, 1)));
  pulse->setTag(ActionTag::BoosterHint);
  button->runAction(pulse);
}
