// Keys: the exit that collects a key, and the column through which the next
// key enters the board.

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/gravity/GravityCells.h"

namespace {

constexpr int kKeyFlightZ = 3;
constexpr int kMaxKeyColumns = 10;
constexpr float kPhaseEndAfterKey = 1.5f;

}  // namespace

void BlastPlayingScene::TheKeyIsDown(int cell) {
  if (!gravity::onBoard(cell)) return;
  BoardCell& at = board.boardCells[cell];
  if (at.attr != CellAttr::KeyExit || at.code != ElementCode::Key) return;
  engine::Sprite* key = at.sprite;
  if (key && key->getChildByTag(PieceTag::Lock)) return;

  at.state = 0;
  at.sprite = nullptr;
  at.code = 0;
  if (key) board.fruitMap.erase(key);

  const int slot = targetSlotOf(ElementCode::Key);
  if (slot >= 0) {
    engine::Armature* animation = engine::Armature::create("RedMonsterAnimation");
    engine::Node* flyer = animation;
    if (animation) {
      animation->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
      addChild(animation, kKeyFlightZ);
      animation->getAnimation()->playByIndex(1);
      if (key) key->removeFromParent();
    } else if (key) {
      // Without its flight animation the key piece itself flies, so the key still counts.
      key->setTag(-1);
      flyer = key;
    }
    ++targets.keysFlying;
    if (flyer) TheCutFlyToTarget(flyer, cell, slot);
  } else if (key) {
    // The fading key no longer answers for its cell.
    key->setTag(-1);
    key->setCascadeOpacityEnabled(true);
    key->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(1, 140), engine::MoveBy::create(1, {0, -30})),
        engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
  }

  unschedule("Set_Drop_Flag");
  armOnce("Set_Drop_Flag", &BlastPlayingScene::Set_Drop_Flag, kPhaseEndAfterKey);
}

int BlastPlayingScene::ChooseTheKeyTag() {
  std::array<int, kMaxKeyColumns> entries{};
  entries.fill(-1);
  int used = 0;
  auto listed = [&](int cell) {
    return std::find(entries.begin(), entries.begin() + used, cell) != entries.begin() + used;
  };
  const auto& cells = board.boardCells;

  for (int exit = BoardCellCount - 1; exit >= 0; --exit) {
    engine::Node* tile = getChildByTag(BoardTag::Tile + exit);
    if (!tile || !tile->getChildByTag(PieceTag::KeyExit)) continue;
    // A key still falling onto its exit is collected when it lands.
    const engine::Sprite* piece = cells[exit].sprite;
    if (cells[exit].code == ElementCode::Key && !(piece && piece->getActionByTag(ActionTag::Falling)))
      TheKeyIsDown(exit);

    // Walk up from the exit counting the keys on their way to it; a portal
    // exit on the way continues above its entrance, which enters the list.
    int keys = 0;
    int from = exit;
    std::vector<int> jumped;  // entrances walked through, so that a ring of portals ends
    for (int b = 1; b <= BoardRows - 1;) {
      const int p = from - BoardColumns * b;
      if (p < 1) break;
      if (cells[p].state == -1) {
        ++b;
        continue;
      }
      const int entrance = gravity::portalEntranceOf(board, roads, p);
      if (entrance >= 0) {
        if (listed(entrance) || std::find(jumped.begin(), jumped.end(), entrance) != jumped.end()) {
          ++b;
          continue;
        }
        jumped.push_back(entrance);
        if (used < kMaxKeyColumns) {
          entries[used++] = entrance;
          ++keys;
        }
        from = entrance;
        b = 1;
        continue;
      }
      if (cells[p].code == ElementCode::Key) ++keys;
      ++b;
    }
    if (keys == 0 && used < kMaxKeyColumns) entries[used++] = exit;
  }

  if (used == 0) return -1;
  return entries[engine::rand() % used] % BoardColumns;
}
