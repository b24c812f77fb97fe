// Blue monsters go free once the ice over their nine cells is gone, and fly
// to their target.

#include "engine/core/Actions.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelQuest.h"
#include "play/targets/TargetCode.h"

namespace {

// The 3x3 block around a centre, written for rows of eight cells: -8 is the cell above and 8 the
// one below. Another row length would need other offsets.
constexpr int kAround[] = {-9, -8, -7, -1, 0, 1, 7, 8, 9};

// Ice on its way to the ice target counts as gone.
bool iceLeftAround(const BlastPlayingScene& scene, int centre) {
  for (int offset : kAround) {
    const engine::Node* ice = scene.getChildByTag(BoardTag::Ice + centre + offset);
    if (ice && !ice->getActionByTag(ActionTag::TargetFlight)) return true;
  }
  return false;
}

// The marker gives the monster its position, so it must still exist when the monster is placed.
// Removing it afterwards also keeps the next scan from freeing the same monster again.
void setFree(BlastPlayingScene& scene, engine::Node* marker, int centre) {
  engine::Armature* monster = engine::Armature::create("BlueMonsterAnimation");
  if (monster) {
    monster->setPosition(marker->getPosition());
    scene.addChild(monster, 3);
    monster->getAnimation()->playByIndex(0);
  }
  marker->removeFromParent();
  if (monster) {
    const int slot = scene.targetSlotOf(TargetCode::BlueMonster);
    if (slot >= 0) {
      scene.TheCutFlyToTarget(monster, centre, slot);
    } else {
      monster->runAction(engine::Sequence::create(
          engine::Spawn::create(engine::FadeTo::create(1, 140), engine::MoveBy::create(1, {0, -30})),
          engine::RemoveSelf::create()));
    }
  }
  // Counts the freed monster whether or not the level has a target for it.
  ++scene.end.levelQuestCounters[LevelQuest::BlueMonster];
}

}  // namespace

// Centres stay one cell inside the border, so the nine offsets remain on the board. After a marker
// the column moves on by 3, since blocks do not overlap: a centre at column 1 covers 0 to 2, and
// the next can be at 4.
void BlastPlayingScene::JudgeBigFlyBow() {
  for (int row = 1; row <= BoardRows - 2; ++row) {
    for (int column = 1; column <= BoardColumns - 2;) {
      const int centre = row * BoardColumns + column;
      engine::Node* marker = getChildByTag(BoardTag::BlueMonster + centre);
      if (board.boardCells[centre].state < 0 || !marker) {
        ++column;
        continue;
      }
      if (!iceLeftAround(*this, centre)) setFree(*this, marker, centre);
      column += 3;
    }
  }
}
