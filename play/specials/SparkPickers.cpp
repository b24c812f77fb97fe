// The two pickers of a cell for something flying onto the board: sparks,
// fire-flies, the opening gift and the bonus time take a random idle plain
// fruit; bees and rockets take the piece most worth hitting.

#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/specials/CellReservations.h"

namespace {

constexpr int kNoCell = 72;
constexpr int kRandomTries = 70;
constexpr int kMagicAttempts = 10;

// A piece's colour for a spark: chameleons and painted eggs count as their colour.
// A painted egg counts only when eggCounts says so. 0 when it has none.
int sparkColour(int code, bool eggCounts) {
  if (ElementCode::inRange(code, ElementCode::ChameleonFirst, ElementCode::ChameleonLast)) return code - 40;
  if (ElementCode::inRange(code, ElementCode::PaintedEggFirst, ElementCode::PaintedEggLast))
    return eggCounts ? code - 60 : 0;
  return code;
}

bool isPlainColour(int colour) { return colour >= ElementCode::FruitFirst && colour <= ElementCode::FruitLast; }

// Too close to the cell the finger touched last: the same cell or a neighbour by number.
bool nearLastTouch(const BlastPlayingScene& scene, int cell) {
  const int last = scene.chain.lastTouchedCell;
  if (last < 1) return false;
  switch (std::abs(cell - last)) {
    case 0: case 1: case 7: case 8: case 9: return true;
    default: return false;
  }
}

// The piece is already special or chained.
bool carriesMarks(const engine::Node* piece) {
  for (int tag : {PieceTag::HorizontalLine, PieceTag::VerticalLine, PieceTag::Highlight, PieceTag::OldMark,
                  PieceTag::Effect, PieceTag::SpecialMark})
    if (piece->getChildByTag(tag)) return true;
  return false;
}

bool isBeeFruit(const engine::Node* piece) { return piece->getOpacity() == PieceOpacity::BeeFruit; }

// A random try at a cell, drawn towards the middle of the numbering.
bool randomTryTakes(BlastPlayingScene& scene, int cell) {
  const auto* piece = scene.getChildByTag<engine::Sprite>(cell);
  if (!piece) return false;
  const FruitData* data = scene.board.fruitMap.find(piece);
  if (!data) return false;
  const bool eggCounts = scene.record.eggItems.size() != 2;
  const int colour = sparkColour(data->code, eggCounts);
  if (!isPlainColour(colour)) return false;
  if (cell_reservations::spark(scene, cell) || scene.getChildByTag(BoardTag::FireFly + cell) ||
      scene.getChildByTag(BoardTag::Bee + cell))
    return false;
  if (colour == 6 && scene.board.obstaclesOnBoard == 2) return false;
  return !isBeeFruit(piece) && !nearLastTouch(scene, cell) && !carriesMarks(piece);
}

// A step of the walk; skipNext is set when the walk also passes over the next cell.
bool walkTakes(BlastPlayingScene& scene, int cell, bool& skipNext) {
  const BoardCell& record = scene.board.boardCells[cell];
  if (record.state != 1) {
    skipNext = true;
    return false;
  }
  const auto& eggs = scene.record.eggItems;
  const bool eggCounts = !(eggs.size() == 2 && eggs[0] >= 6);
  if (!isPlainColour(sparkColour(record.code, eggCounts))) return false;
  if (cell_reservations::spark(scene, cell) || scene.getChildByTag(BoardTag::FireFly + cell) ||
      scene.getChildByTag(BoardTag::Bee + cell))
    return false;
  const engine::Node* piece = scene.getChildByTag(cell);
  if (!piece || isBeeFruit(piece) || nearLastTouch(scene, cell)) return false;
  if (carriesMarks(piece)) {
    skipNext = true;
    return false;
  }
  return true;
}

}  // namespace

int BlastPlayingScene::GetFlyDotNum() {
  for (int k = 0; k < kRandomTries; ++k) {
    const int first = engine::rand() % 72;
    const int cell = (first + engine::rand() % 72) / 2;
    if (randomTryTakes(*this, cell)) return cell;
  }
  const bool upwards = engine::rand() % 2 == 1;
  int cell = upwards ? 0 : BoardCellCount - 1;
  for (int steps = 0; steps < BoardCellCount && cell >= 0 && cell < BoardCellCount;) {
    bool skipNext = false;
    if (walkTakes(*this, cell, skipNext)) return cell;
    const int advance = skipNext ? 2 : 1;
    steps += advance;
    cell += upwards ? advance : -advance;
  }
  return kNoCell;
}

namespace {

// The lists a bee or a rocket draws from, most urgent first.
struct HitLists {
  std::vector<int> bombs;
  std::vector<int> priority;
  std::vector<int> targets;
  std::vector<int> others;
};

bool covered(const engine::Node* streetLight) { return streetLight->getChildByTag(PieceTag::Inner) != nullptr; }
bool underCover(const engine::Node* piece) {
  return piece->getChildByTag(PieceTag::Shell) || piece->getChildByTag(PieceTag::Lock);
}
bool onRoad(const engine::Node* piece) { return piece->getActionByTag(ActionTag::RoadMove) != nullptr; }
bool isMultiCell(int code) { return code >= ElementCode::SmallAnchor && code <= 29; }

// A target among the first slots still needs pieces of code.
bool targetStillNeeds(const BlastPlayingScene& scene, int code, int slots) {
  for (int k = 0; k < slots; ++k)
    if (scene.targetCodeOf(k) == code && scene.targets.targetLeft[k] >= 1) return true;
  return false;
}

bool isPriorityCode(int code) {
  return code == ElementCode::Key || ElementCode::inRange(code, ElementCode::PestFirst, ElementCode::PestLast) ||
         code == ElementCode::Ore || code == ElementCode::Honey || code == ElementCode::HoneyMonster ||
         code == ElementCode::Coconut;
}

// Below a free key, the first cell of its column a hit there would help it down.
int cellBelowKey(const BlastPlayingScene& scene, int key) {
  for (int cell = key + 8; cell <= 70; cell += 8) {
    const int code = scene.board.boardCells[cell].code;
    if (code == ElementCode::Key || cell_reservations::flyer(scene, cell)) continue;
    if (code == ElementCode::JuiceCup || code == ElementCode::ColorBall || isMultiCell(code)) continue;
    const engine::Node* piece = scene.getChildByTag(cell);
    if (!piece) continue;
    if ((code == ElementCode::StreetLight && covered(piece)) || code < 0 || !piece->getChildByTag(PieceTag::Highlight))
      return cell;
  }
  return -1;
}

// Sorts one cell into its list; true when a bomb about to explode ends the scan.
bool sortCell(const BlastPlayingScene& scene, int cell, HitLists& lists) {
  const engine::Node* piece = scene.getChildByTag(cell);
  if (!piece) return false;
  const int code = scene.board.boardCells[cell].code;
  if (cell_reservations::flyer(scene, cell) || onRoad(piece)) return false;
  if (code == ElementCode::JuiceCup || code == ElementCode::ColorBall) return false;
  if (code == ElementCode::StreetLight && !covered(piece)) return false;

  const int countdown = scene.bombs.bombCountdown[cell];
  if (countdown >= 1 && countdown <= 4) {
    if (countdown == 1) {
      lists.bombs = {cell};
      return true;
    }
    lists.bombs.push_back(cell);
    return false;
  }
  const bool plainCode = code >= 0 && code <= 7;
  if (isPriorityCode(code) || scene.getChildByTag(BoardTag::Ice + cell) || piece->getChildByTag(PieceTag::Lock) ||
      scene.getChildByTag(BoardTag::CoconutShell + cell) || (!plainCode && targetStillNeeds(scene, code, 3))) {
    if (code == ElementCode::Key && !underCover(piece)) {
      if (const int below = cellBelowKey(scene, cell); below >= 0) lists.priority.push_back(below);
    } else {
      lists.priority.push_back(cell);
    }
    return false;
  }
  if (code >= 0 && !underCover(piece)) {
    const bool targetLevel = scene.record.levelData.scoreMode == 0 && scene.targetSlotCount() > 0;
    if (targetLevel && targetStillNeeds(scene, code, scene.targetSlotCount())) lists.targets.push_back(cell);
    return false;
  }
  if (code < 0 || code == 0 || !piece->getChildByTag(PieceTag::Highlight)) lists.others.push_back(cell);
  return false;
}

int drawFrom(const std::vector<int>& list) { return list[static_cast<std::size_t>(engine::rand()) % list.size()]; }

// With nothing worth hitting: a cell of the diagonal that holds an idle piece.
bool diagonalTakes(const BlastPlayingScene& scene, int cell) {
  const BoardCell& record = scene.board.boardCells[cell];
  const engine::Node* piece = scene.getChildByTag(cell);
  if (record.state != 1 || !piece || cell_reservations::flyer(scene, cell)) return false;
  if (onRoad(piece) || piece->getActionByTag(ActionTag::Falling)) return false;
  if (record.code == ElementCode::StreetLight || record.code < 1 || record.code > 14) return false;
  for (int tag : {PieceTag::HorizontalLine, PieceTag::VerticalLine, PieceTag::Highlight, PieceTag::OldMark})
    if (piece->getChildByTag(tag)) return false;
  return true;
}

}  // namespace

int BlastPlayingScene::MagicGetFlyDotNum() {
  HitLists lists;
  for (int cell = BoardCellCount - 1; cell >= 0; --cell)
    if (sortCell(*this, cell, lists)) break;

  for (int attempt = 0; attempt < kMagicAttempts; ++attempt) {
    int cell = kNoCell;
    if (!lists.bombs.empty()) {
      if (bombs.bombCountdown[lists.bombs.front()] < 3) return lists.bombs.front();
      cell = drawFrom(lists.bombs);
    } else if (!lists.priority.empty()) {
      cell = drawFrom(lists.priority);
    } else if (!lists.targets.empty()) {
      cell = drawFrom(lists.targets);
    } else if (!lists.others.empty()) {
      cell = drawFrom(lists.others);
    } else {
      cell = (engine::rand() % 8) * 9;
      if (diagonalTakes(*this, cell)) return cell;
      continue;
    }
    if (cell < kNoCell && !cell_reservations::flyer(*this, cell)) return cell;
  }
  return kNoCell;
}
