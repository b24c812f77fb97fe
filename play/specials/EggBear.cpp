// A bear monster hatched from a painted egg: its square is moved onto the
// board, takes over the cells it covers, and the bear gets its body and
// hit-point counter at once, as the bears on the board got them at the start.

#include <initializer_list>

#include "engine/core/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/board/GroundCode.h"
#include "play/board/MultiCellPiece.h"
#include "play/specials/EggHatching.h"

namespace {

constexpr int kHitPoints = 40;  // for either size
constexpr int kMaxMoves = 2 * BoardCellCount;

int columnOf(int cell) { return cell % BoardColumns; }

// Moves the anchor by the shift the rule gives for the first offset that
// needs one, then looks again from the first offset, until none does.
template <class Rule>
int settle(int anchor, std::initializer_list<int> offsets, Rule shiftFor) {
  for (int moves = 0; moves < kMaxMoves; ++moves) {
    int shift = 0;
    for (int offset : offsets)
      if ((shift = shiftFor(anchor, offset)) != 0) break;
    if (shift == 0) break;
    anchor += shift;
  }
  return anchor;
}

// A 2x2 bear's top-left cell: left until the square's right column is not the
// board's last, up until its lower row is on the board.
int smallAnchor(int anchor) {
  return settle(anchor, {1, 8, 9}, [](int at, int offset) {
    const int covered = at + offset;
    if (columnOf(covered) == BoardColumns - 1) return -1;
    if (covered >= BoardCellCount) return -BoardColumns;
    return 0;
  });
}

// A 3x3 bear's centre: one cell in from every border.
int bigAnchor(int anchor) {
  return settle(anchor, {1, 8, 9, -9, -8, -7, -1, 7}, [](int at, int offset) {
    if (columnOf(at) == 0) return 1;
    if (columnOf(at) == BoardColumns - 1) return -1;
    if (at + offset >= BoardCellCount) return -BoardColumns;
    if (at + offset < 0) return BoardColumns;
    return 0;
  });
}

// The piece standing in a cell the bear takes goes, with any bomb counter the cell had.
void clearCell(BlastPlayingScene& scene, int cell) {
  BoardCell& record = scene.board.boardCells[cell];
  if (engine::Sprite* piece = record.sprite) {
    scene.board.fruitMap.erase(piece);
    piece->removeFromParent();
    record.sprite = nullptr;
  }
  scene.bombs.bombCountdown[cell] = -1;
}

// A hole the bear covers gets a board tile.
void layTile(BlastPlayingScene& scene, int cell) {
  if (scene.board.boardCells[cell].state >= 0 || scene.getChildByTag(BoardTag::Tile + cell)) return;
  const int row = cell / BoardColumns;
  const char* tile = (row + columnOf(cell)) % 2 == 0 ? "qx_cube1.png" : "qx_cube2.png";
  level_effects::picture(scene, tile, scene.cellCentre(cell), BoardZ::Tile, BoardTag::Tile + cell);
}

// The body on the anchor's piece and its hit-point counter, placed as at the bears' entrance.
void giveBody(BlastPlayingScene& scene, engine::Sprite* anchor, bool big, int hitPoints) {
  engine::ArmatureDataManager::instance().registerAnimation("Export/BearObstacleAnimation0.png",
                                                            "Export/BearObstacleAnimation0.plist",
                                                            "Export/BearObstacleAnimation.ExportJson");
  engine::Armature* body = engine::Armature::create("BearObstacleAnimation");
  if (!body) return;
  const engine::Size size = anchor->getContentSize();
  if (big) {
    body->setPosition(size.width / 2, size.height / 2 + 10);
  } else {
    body->setPosition(size.width - 3, 15);
    body->setScale(0.72f);
  }
  anchor->addChild(body, 1, PieceTag::BearBody);
  anchor->setLocalZOrder(1);
  if (engine::Label* counter = engine::Label::createWithBMFont("BearObstacle_Num.fnt", pictureName("%d", hitPoints))) {
    counter->setScale(0);
    counter->setPosition(55, -65);
    body->addChild(counter, 99, PieceTag::BearBody);
    counter->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::ScaleTo::create(0.3f, 1)));
  }
  body->getAnimation()->setMovementEventCallback(
      [&scene](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        scene.MonsterBearCallback(armature, type, movement);
      });
  body->getAnimation()->playByIndex(0);
}

}  // namespace

namespace egg_hatching {

bool placeBear(BlastPlayingScene& scene, int eggCell, int anchorCode, engine::Sprite* picture) {
  const bool big = anchorCode == ElementCode::BigAnchor;
  const int anchor = big ? bigAnchor(eggCell) : smallAnchor(eggCell);
  auto& cells = scene.board.boardCells;
  // Another bear or boom box keeps its cells.
  for (int cell : multi_cell::coveredCells(anchor, anchorCode))
    if (multi_cell::isMultiCellCode(cells[cell].code)) return false;

  for (const multi_cell::Part& part : multi_cell::partsOf(anchorCode)) {
    const int cell = multi_cell::cellAt(anchor, part.dx, part.dy);
    layTile(scene, cell);
    cells[cell].state = 1;
    cells[cell].code = part.code;
    clearCell(scene, cell);
  }
  clearCell(scene, anchor);
  scene.removeChildByTag(BoardTag::Louver + anchor);
  ++scene.bears.bearCount;
  cells[anchor].ground = GroundCode::Louver;
  scene.bears.bearHitPoints.emplace(anchor, kHitPoints);
  placePiece(scene, picture, anchor, anchorCode, scene.cellCentre(eggCell));
  giveBody(scene, picture, big, scene.bears.bearHitPoints[anchor]);
  return true;
}

}  // namespace egg_hatching
