// One hit on the obstacle of a cell: beside a blasted fruit (its colour) or
// by a special on the cell itself (the obstacle's own code). The family of
// the piece's code resolves it; a cell under a hit mark or a lock takes none.

#include "play/specials/ObstacleHits.h"

#include "app/MusicPlayManager.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"

namespace obstacle_hits {

namespace {

using ElementCode::inRange;

void resolve(const Hit& hit) {
  const int code = hit.code;
  if (inRange(code, ElementCode::BarrelFirst, ElementCode::BarrelLast) ||
      inRange(code, ElementCode::JuiceJarFirst, ElementCode::JuiceJarLast) ||
      inRange(code, ElementCode::BoxFirst, ElementCode::BoxLast) ||
      inRange(code, ElementCode::RadishBoxFirst, ElementCode::RadishBoxLast))
    return hitLayered(hit);
  if (code == ElementCode::Honey || code == ElementCode::HoneyMonster) return hitHoney(hit);
  if (code == ElementCode::OreCracked) return hitOre(hit);
  if (inRange(code, ElementCode::MushroomFirst, ElementCode::MushroomLast)) return hitMushroom(hit);
  if (code == ElementCode::Bow) return hitBow(hit);
  if (inRange(code, ElementCode::FruitTree, ElementCode::FruitTreeLast)) return hitFruitTree(hit);
  if (code == ElementCode::StreetLight) return hitStreetLight(hit);
  if (code == ElementCode::Fishbowl) return hitFishbowl(hit);
  if (code == ElementCode::Snail || code == ElementCode::SnailHit) return hitSnail(hit);
  if (code == ElementCode::EnergyDrink) return hitEnergyDrink(hit);
  if (inRange(code, ElementCode::JuiceCup, ElementCode::JuiceCupLast)) return hitJuiceCup(hit);
  // Every other code takes no hit here: the first ore stage, the plant statue
  // and the gem break under direct blasts only, colour machines never.
}

}  // namespace

void sound(std::string_view file) { MusicPlayManager::instance().PlaySoundEffect(file); }

engine::ParticleSystem* markedBurst(const Hit& hit, std::string_view plist, int z, float scale) {
  engine::ParticleSystem* burst = level_effects::burst(hit.scene, plist, hit.at, z, BoardTag::HitMark + hit.cell);
  if (burst) burst->setScale(scale);
  return burst;
}

engine::Armature* markedAnimation(const Hit& hit, std::string_view name, int z, int movement) {
  return level_effects::playOnce(hit.scene, name, hit.at, z, movement, BoardTag::HitMark + hit.cell);
}

void copyFlies(const Hit& hit, std::string_view picture, int targetCode, engine::Vec2 offset, int opacity) {
  const int slot = hit.scene.targetSlotOf(targetCode);
  if (slot < 0) return;
  engine::Sprite* copy = level_effects::picture(hit.scene, picture, hit.at + offset, 2);
  if (!copy) return;
  copy->setOpacity(static_cast<std::uint8_t>(opacity));
  hit.scene.FruitFlyToTarget(copy, slot);
}

void pieceFlies(const Hit& hit, int targetCode) {
  const int slot = hit.scene.targetSlotOf(targetCode);
  if (slot >= 0)
    hit.scene.FruitFlyToTarget(hit.piece, slot);
  else
    hit.piece->removeFromParent();
}

void leaves(const Hit& hit) {
  hit.scene.board.fruitMap.erase(hit.piece);
  BoardCell& record = hit.scene.board.boardCells[hit.cell];
  record.state = 0;
  record.sprite = nullptr;
  record.code = ElementCode::None;
}

void removeAndLeave(const Hit& hit) {
  hit.piece->removeFromParent();
  leaves(hit);
}

void setCode(const Hit& hit, int code) {
  if (FruitData* data = hit.scene.board.fruitMap.find(hit.piece)) data->code = code;
  hit.scene.board.boardCells[hit.cell].code = code;
}

void clearCountdown(const Hit& hit) { hit.scene.bombs.bombCountdown[hit.cell] = -1; }

void countQuest(BlastPlayingScene& scene, int id, bool alsoAfterEnd) {
  if (id < 0 || id >= static_cast<int>(scene.end.levelQuestCounters.size())) return;
  if (alsoAfterEnd || scene.end.endHandled == 0) ++scene.end.levelQuestCounters[id];
}

}  // namespace obstacle_hits

void BlastPlayingScene::setObscaleBow(int cell, int colour) {
  if (cell < 0 || cell >= BoardCellCount) return;
  const BoardCell& record = board.boardCells[cell];
  // Codes from 16 up belong to boom boxes and bears, which take their hits by parts.
  if (record.code >= ElementCode::SmallAnchor) return obstacle_hits::hitBoomBoxPart(*this, cell, colour);
  engine::Sprite* piece = record.sprite;
  if (record.state != 1 || !piece || piece->getParent() != this) return;
  if (getChildByTag(BoardTag::HitMark + cell) || piece->getChildByTag(PieceTag::Lock)) return;
  const FruitData* data = board.fruitMap.find(piece);
  if (!data || data->code >= 0) return;
  obstacle_hits::resolve({*this, piece, cell, data->code, colour, piece->getPosition()});
}
