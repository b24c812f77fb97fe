// Pests: they climb the board after every move, swapping places with the
// piece above them, and the level is lost when one leaves the top. New ones
// come out of the entrances while the pest target wants more.

#include <utility>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/CellAttr.h"
#include "play/board/ElementCode.h"
#include "play/board/MultiCellPiece.h"
#include "play/specials/PestMoves.h"

namespace {

constexpr float kEscapeSeconds = 0.2f;
constexpr float kEscapeRise = 50;
constexpr float kSwapSeconds = 0.25f;
constexpr float kSwapDelayStep = 0.04f;
constexpr int kSwapDelaySteps = 4;
constexpr float kArrivalSeconds = 0.15f;
constexpr float kArrivalDrop = 25;
constexpr int kMostEntrances = 10;
constexpr int kFirstEntranceCell = 16;  // entrances lie in rows 2..8
constexpr int kRowsWatched = 3;         // a pest climbs at most this far, and blocks a spawn this far below it

bool isPest(int code) { return ElementCode::inRange(code, ElementCode::PestFirst, ElementCode::PestLast); }

bool holdsPiece(const BoardFields& board, int cell) {
  return cell >= 0 && cell < BoardCellCount && board.boardCells[cell].state == 1 && board.boardCells[cell].sprite;
}

// Honey, jars, fixed obstacles, covered pieces and other pests keep a pest
// below them. So do the cells of a bear or a boom box and a piece riding a
// road, whose places are not the pest's to take.
bool keepsPestBelow(const BoardCell& above) {
  const int code = above.code;
  const engine::Sprite* piece = above.sprite;
  return ElementCode::inRange(code, ElementCode::Honey, ElementCode::JuiceJarFirst) ||
         piece->getChildByTag(PieceTag::BrambleWarning) || piece->getChildByTag(PieceTag::Lock) || isPest(code) ||
         ElementCode::inRange(code, ElementCode::Fishbowl, ElementCode::Ore) || multi_cell::isMultiCellCode(code) ||
         piece->getActionByTag(ActionTag::RoadMove);
}

void runTagged(engine::Node* node, engine::Action* action, int tag) {
  action->setTag(tag);
  node->runAction(action);
}

void escape(BlastPlayingScene& scene, engine::Sprite* pest) {
  runTagged(pest,
            engine::Sequence::create(
                engine::MoveBy::create(kEscapeSeconds, {0, kEscapeRise}),
                engine::CallFuncN::create([&scene](engine::Node* node) { scene.ButterFlyOverItself(node); })),
            ActionTag::PestMoving);
}

// The pest on from and the piece on to change places, each with what it carries.
void swapWith(BlastPlayingScene& scene, int from, int to) {
  BoardCell& below = scene.board.boardCells[from];
  BoardCell& above = scene.board.boardCells[to];
  engine::Sprite* pest = below.sprite;
  engine::Sprite* piece = above.sprite;
  const float delay = static_cast<float>(engine::rand() % kSwapDelaySteps) * kSwapDelayStep;
  const engine::Vec2 pestAt = pest->getPosition(), pieceAt = piece->getPosition();
  runTagged(pest,
            engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(kSwapSeconds, pieceAt)),
            ActionTag::PestMoving);
  piece->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(kSwapSeconds, pestAt)));
  pest->setTag(to);
  piece->setTag(from);
  std::swap(below.sprite, above.sprite);
  std::swap(below.code, above.code);
  std::swap(below.extra, above.extra);
  std::swap(scene.bombs.bombCountdown[from], scene.bombs.bombCountdown[to]);
}

}  // namespace

namespace pest_moves {

void climb(BlastPlayingScene& scene, int cell) {
  const BoardFields& board = scene.board;
  engine::Sprite* pest = board.boardCells[cell].sprite;
  if (!pest || pest->getActionByTag(ActionTag::PestMoving) || pest->getActionByTag(ActionTag::RoadMove)) return;
  const int row = cell / BoardColumns;
  const bool clearAbove = !holdsPiece(board, cell - BoardColumns) &&
                          (row == 1 || (row == 2 && !holdsPiece(board, cell - 2 * BoardColumns)));
  if (row == 0 || (row <= 2 && clearAbove)) {
    escape(scene, pest);
    return;
  }
  for (int rows = 1; rows <= kRowsWatched && cell - rows * BoardColumns >= 0; ++rows) {
    const int above = cell - rows * BoardColumns;
    if (!holdsPiece(board, above)) continue;
    if (!keepsPestBelow(board.boardCells[above])) swapWith(scene, cell, above);
    return;
  }
}

}  // namespace pest_moves

void BlastPlayingScene::ButterFlyCreateSchedule(float) {
  if (pests.pestsToSpawn > 0) ChooseTheButterFlyTag();
}

int BlastPlayingScene::ChooseTheButterFlyTag() {
  std::vector<int> entrances;
  for (int cell = BoardCellCount - 1; cell >= kFirstEntranceCell && entrances.size() < kMostEntrances; --cell) {
    const BoardCell& record = board.boardCells[cell];
    if (record.state == 1 && record.attr == CellAttr::KeyExit && record.sprite &&
        !record.sprite->getActionByTag(ActionTag::PestMoving))
      entrances.push_back(cell);
  }
  if (entrances.empty()) return 0;
  const int cell = entrances[static_cast<std::size_t>(engine::rand()) % entrances.size()];
  for (int rows = 0; rows <= kRowsWatched && cell - rows * BoardColumns >= 0; ++rows)
    if (isPest(board.boardCells[cell - rows * BoardColumns].code)) return 0;
  // A board without a colour of its own has none to give a pest.
  if (board.levelColourCount < 1) return 0;
  int colour = board.levelColours[static_cast<std::size_t>(engine::rand() % board.levelColourCount)];
  if (colour < 1) colour = board.levelColours[0];

  BoardCell& record = board.boardCells[cell];
  engine::Sprite* pest = engine::Sprite::create(pictureName("Pest_%d.png", colour));
  if (!pest) return 0;
  pest->setPosition(static_cast<float>(record.x), static_cast<float>(record.y) - kArrivalDrop);
  addChild(pest, BoardZ::Piece, BoardTag::PestArrival + cell);
  pest->runAction(engine::Sequence::create(
      engine::MoveTo::create(kArrivalSeconds, {static_cast<float>(record.x), static_cast<float>(record.y)}),
      engine::CallFuncN::create([this](engine::Node* node) { ButterFlyItself(node); })));
  pests.entrancePieces[cell] = record.sprite;
  record.code = ElementCode::PestFirst - 1 + colour;
  --pests.pestsToSpawn;
  return cell;
}

void BlastPlayingScene::ButterFlyItself(engine::Node* node) {
  auto* pest = dynamic_cast<engine::Sprite*>(node);
  const int cell = pest ? BoardTag::cellOf(pest->getTag(), BoardTag::PestArrival) : -1;
  if (cell < 0) return;
  engine::RefPtr<engine::Sprite> replaced;
  if (auto entry = pests.entrancePieces.find(cell); entry != pests.entrancePieces.end()) {
    replaced = entry->second;
    pests.entrancePieces.erase(entry);
  }
  BoardCell& record = board.boardCells[cell];
  // The entrance's piece was cut while the pest flew in: the spawn is called off.
  if (!replaced || record.sprite != replaced.get() || replaced->getParent() != this) {
    pest->removeFromParent();
    ++pests.pestsToSpawn;
    return;
  }
  board.fruitMap.erase(replaced.get());
  replaced->removeFromParent();
  bombs.bombCountdown[cell] = -1;
  pest->setTag(cell);
  record.sprite = pest;
  record.state = 1;
  board.butterflyKind = 1;
  board.fruitMap.insert(pest, FruitData{record.code, record.attr, record.x, record.y});
}

void BlastPlayingScene::ButterFlyOverItself(engine::Node* node) {
  auto* pest = dynamic_cast<engine::Sprite*>(node);
  if (!pest) return;
  board.fruitMap.erase(pest);
  const int cell = pest->getTag();
  pest->removeFromParent();
  if (cell >= 0 && cell < BoardCellCount) {
    BoardCell& record = board.boardCells[cell];
    record.sprite = nullptr;
    record.code = ElementCode::None;
    record.state = 0;
  }
  if (end.endHandled == 1) return;
  ++pests.pestsToSpawn;
  setTouchEnabled(false);
  LevelFaileShow(0);
  roads.roadStepDue = 0;
  end.endHandled = 1;
}
