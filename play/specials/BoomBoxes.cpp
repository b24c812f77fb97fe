// A boom box loses the part of a colour when a fruit of that colour is
// blasted beside it. Emptied, it fires its rockets, one after the other, at
// the cells most worth hitting; each blasts its cell and the four around it.
// Then the box leaves and frees its cells, as a dead bear does.

#include <algorithm>
#include <array>
#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/ShakeAction.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"
#include "play/hud/ShowLevelTime.h"
#include "play/specials/CellReservations.h"
#include "play/specials/ObstacleHits.h"
#include "play/targets/TargetCode.h"

namespace {

constexpr int kBoxEmptiedAnimation = PieceTag::HoneyMonster;  // child 11 of a box: its emptied look
constexpr int kDiagonalTries = 20;
constexpr float kRocketFlight = 1.1f;
constexpr float kRocketSpacing = 0.5f;

// Where a part of colour 1..6 bursts, from the centre of the box's picture.
constexpr std::array<engine::Vec2, 7> kSmallBurstAt{
    {{0, 0}, {20, 20}, {20, -20}, {-20, -20}, {-20, 20}, {-20, 10}, {0, 20}}};
constexpr std::array<engine::Vec2, 7> kBigBurstAt{
    {{0, 0}, {20, 20}, {20, -10}, {0, -20}, {-20, -20}, {-20, 10}, {0, 20}}};

bool isBear(const BlastPlayingScene& scene, int anchor) {
  return scene.board.boardCells[anchor].ground == GroundCode::Louver;
}

bool holdsAnyPart(const engine::Node* box) {
  for (int colour = 1; colour <= 6; ++colour)
    if (box->getChildByTag(PieceTag::BoxPart + colour)) return true;
  return false;
}

engine::Vec2 centreOf(const engine::Node* node) {
  return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

// With nothing worth hitting, a rocket tries cells of the diagonal that hold an idle piece.
engine::Node* diagonalTarget(BlastPlayingScene& scene, int& cell) {
  for (int attempt = 0; attempt < kDiagonalTries; ++attempt) {
    const int candidate = 9 * (engine::rand() % 8);
    const BoardCell& record = scene.board.boardCells[candidate];
    engine::Node* piece = scene.getChildByTag(candidate);
    if (record.state != 1 || !piece || cell_reservations::flyer(scene, candidate)) continue;
    if (piece->getOpacity() == PieceOpacity::BeeFruit || record.code < 1 || record.code > 14) continue;
    if (piece->getChildByTag(PieceTag::HorizontalLine) || piece->getChildByTag(PieceTag::VerticalLine) ||
        piece->getChildByTag(PieceTag::Highlight) || piece->getChildByTag(PieceTag::OldMark))
      continue;
    cell = candidate;
    return piece;
  }
  return nullptr;
}

// The first slot of one of the codes that still counts loses one; the end check follows its last.
void countRemoval(BlastPlayingScene& scene, int code, int otherCode) {
  for (int k = 0; k < scene.targetSlotCount(); ++k) {
    const int slotCode = scene.targetCodeOf(k);
    if ((slotCode != code && slotCode != otherCode) || scene.targets.targetLeft[k] < 1) continue;
    const int left = --scene.targets.targetLeft[k];
    if (scene.level.levelHud) scene.level.levelHud->UpdateTargetLabel(k, left);
    if (left == 0) {
      // Moves that ran out while the rockets flew do not lose a level the removal has won.
      scene.reconsiderPendingLoss(1.5f);
      scene.armOnce("CheckTargetOver", &BlastPlayingScene::CheckTargetOver, 1.5f);
    }
    return;
  }
}

}  // namespace

namespace obstacle_hits {

void hitBoomBoxPart(BlastPlayingScene& scene, int cell, int colour) {
  if (colour < 1 || colour > 6) return;
  const int anchor = multi_cell::anchorCellOf(scene.board.boardCells, cell);
  if (anchor < 0 || isBear(scene, anchor)) return;  // a bear takes its hits as a monster
  auto* box = scene.getChildByTag<engine::Sprite>(anchor);
  if (!box) return;
  const bool big = scene.board.boardCells[anchor].code == ElementCode::BigAnchor;
  if (engine::Node* part = box->getChildByTag(PieceTag::BoxPart + colour)) {
    if (engine::ParticleSystem* juice = engine::ParticleSystem::create(pictureName("Juice%d.plist", colour))) {
      juice->setPosition(centreOf(box) + (big ? kBigBurstAt : kSmallBurstAt)[static_cast<std::size_t>(colour)]);
      juice->setScale(0.5f);
      juice->setAutoRemoveOnFinish(true);
      box->addChild(juice, 1);
    }
    sound("Music/BoomBox_ColorBlast.mp3");
    const BoardCell& record = scene.board.boardCells[anchor];
    const engine::Vec2 home(static_cast<float>(record.x), static_cast<float>(record.y));
    // Shakes that overlap would leave the box off its place; each ends with the box back home.
    if (ShakeAction* shake = ShakeAction::create(0.3f, 5))
      box->runAction(engine::Sequence::create(shake, engine::MoveTo::create(0, home)));
    part->removeFromParent();
  }
  if (holdsAnyPart(box) || box->getChildByTag(kBoxEmptiedAnimation)) return;
  box->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.3f),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorCreateRocket(node); })));
  if (engine::Armature* emptied = engine::Armature::create("ColorObstacleAnimation")) {
    emptied->setPosition(centreOf(box));
    box->addChild(emptied, 2, kBoxEmptiedAnimation);
    emptied->getAnimation()->playByIndex(big ? 2 : 0);
  }
}

}  // namespace obstacle_hits

void BlastPlayingScene::ColorCreateRocket(engine::Node* anchor) {
  if (!anchor) return;
  const int cell = anchor->getTag();
  if (cell < 0 || cell >= BoardCellCount) return;
  const BoardCell& record = board.boardCells[cell];
  const bool big = record.code == ElementCode::BigAnchor;
  const engine::Vec2 from = big ? engine::Vec2(static_cast<float>(record.x), static_cast<float>(record.y + 55))
                                : engine::Vec2(static_cast<float>(record.x + 30), static_cast<float>(record.y + 5));
  const int rockets = big ? 6 : 4;
  for (int index = 0; index < rockets; ++index) CreateRocket(from, index);
  CreateRocketSoundCall(0);
  schedule("CreateRocketSoundCall", [this](float dt) { CreateRocketSoundCall(dt); }, kRocketSpacing);
  anchor->runAction(engine::Sequence::create(
      engine::DelayTime::create(big ? 3.2f : 2.2f),
      engine::CallFuncN::create([this](engine::Node* node) { ColorObstaleRemoveItself(node); })));
}

void BlastPlayingScene::CreateRocket(engine::Vec2 start, int index) {
  int cell = MagicGetFlyDotNum();
  engine::Node* target = cell >= 0 && cell < BoardCellCount ? getChildByTag(cell) : nullptr;
  if (!target) target = diagonalTarget(*this, cell);
  if (!target) return;
  const engine::Vec2 to = target->getPosition();
  const engine::Vec2 launch = start + engine::Vec2(0, 10);

  engine::Armature* rocket = engine::Armature::create("ColorObstacleAnimation");
  if (!rocket) return;
  rocket->setPosition(launch);
  rocket->setOpacity(0);
  rocket->setAnchorPoint({0.5f, 0.4f});
  addChild(rocket, 4, BoardTag::Rocket + cell);
  rocket->getAnimation()->playByIndex(4);

  // Straight up, then down onto the target from 320 to 360 points above the higher end.
  const float peak = std::max(start.y, to.y) + 300 + 20 + static_cast<float>(20 * (engine::rand() % 3));
  const engine::BezierConfig path{{start.x, peak}, {to.x, (to.y + peak) / 2}, to};
  const float landing =
      to.x == start.x ? 180.0f : static_cast<float>(std::atan2(to.x - start.x, to.y - peak) * 180 / 3.1415);
  const float delay = kRocketSpacing * static_cast<float>(index);
  rocket->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::FadeTo::create(0.1f, 255),
      engine::Spawn::create(
          engine::BezierTo::create(kRocketFlight, path),
          engine::Sequence::create(engine::RotateTo::create(0.3f, 0), engine::RotateTo::create(0.3f, landing))),
      engine::CallFuncN::create([this](engine::Node* node) { RocketFlyOver(node); })));

  if (engine::ParticleSystem* trail = level_effects::burst(*this, "ColorObstacle_Particle.plist", launch, 3)) {
    trail->runAction(engine::Sequence::create(engine::DelayTime::create(delay + 0.1f),
                                              engine::BezierTo::create(kRocketFlight, path),
                                              engine::RemoveSelf::create()));
  }
}

void BlastPlayingScene::RocketFlyOver(engine::Node* rocket) {
  if (!rocket) return;
  MusicPlayManager::instance().PlaySoundEffect("Music/BoomBox_Rocket.mp3");
  const int cell = BoardTag::cellOf(rocket->getTag(), BoardTag::Rocket);
  if (cell < 0) {
    rocket->removeFromParent();
    return;
  }
  if (engine::Node* piece = getChildByTag(cell)) {
    // A piece riding a road has moved on: a fresh rocket goes after it, and it is left alone.
    if (piece->getActionByTag(ActionTag::RoadMove)) {
      CreateRocket(piece->getPosition(), 0);
    } else {
      level_effects::playOnce(*this, "ColorObstacleAnimation_1", piece->getPosition(), 4, 0);
      FruitCutedBow(piece);
    }
  }
  // Above, left, right, below; -1 off the board.
  const int around[] = {multi_cell::cellAt(cell, 0, -1), multi_cell::cellAt(cell, -1, 0),
                        multi_cell::cellAt(cell, 1, 0), multi_cell::cellAt(cell, 0, 1)};
  for (int neighbour : around)
    if (engine::Node* piece = neighbour >= 0 ? getChildByTag(neighbour) : nullptr) FruitCutedBow(piece);
  rocket->removeFromParent();
}

void BlastPlayingScene::CreateRocketSoundCall(float) {
  MusicPlayManager::instance().PlaySoundEffect("Music/BoomBox_Launch.mp3");
}

void BlastPlayingScene::ColorObstaleRemoveItself(engine::Node* anchor) {
  if (!anchor) return;
  const int cell = anchor->getTag();
  if (cell < 0 || cell >= BoardCellCount) return;
  const int anchorCode = board.boardCells[cell].code;
  const bool big = anchorCode == ElementCode::BigAnchor;
  if (isBear(*this, cell)) {
    countRemoval(*this, TargetCode::Bear, TargetCode::Bear);
    --bears.bearCount;
    // A bear the egg generator places here later starts afresh.
    bears.bearHitPoints.erase(cell);
    bears.bearAttackCount.erase(cell);
  } else {
    MusicPlayManager::instance().PlaySoundEffect("Music/BoomBox_NormalBlast.mp3");
    unschedule("CreateRocketSoundCall");
    if (engine::Armature* gone = engine::Armature::create("ColorObstacleAnimation")) {
      gone->setPosition(big ? anchor->getPosition() : anchor->getPosition() + engine::Vec2(30, -30));
      addChild(gone, 2);
      gone->getAnimation()->playByIndex(big ? 3 : 1);
    }
    countRemoval(*this, TargetCode::SmallBox, TargetCode::BigBox);
  }
  if (auto* sprite = dynamic_cast<engine::Sprite*>(anchor)) board.fruitMap.erase(sprite);
  anchor->removeFromParent();
  for (int covered : multi_cell::coveredCells(cell, anchorCode)) {
    if (auto* part = getChildByTag<engine::Sprite>(covered)) {
      board.fruitMap.erase(part);
      part->removeFromParent();
    }
    BoardCell& record = board.boardCells[covered];
    record.state = 0;
    record.sprite = nullptr;
    record.code = ElementCode::None;
  }
  gravity.boardSettled = 0;
}
