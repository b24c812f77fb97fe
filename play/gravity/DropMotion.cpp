// How a piece falls into its new cell: straight down its column, or into a
// space portal and out of its exit; and how it lands.

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/gravity/GravityCells.h"

namespace {

constexpr float kBounceSeconds = 0.04f;
constexpr float kBouncePoints = 5;
constexpr float kFadeInSeconds = 0.1f;
// Pieces at or above this opacity were on the board already; new fruits start fainter.
constexpr std::uint8_t kSettledOpacity = 252;
constexpr float kExitRise = 10;

using gravity::columnOf;
using gravity::onBoard;

float straightFallSeconds(int rows) {
  if (rows <= 2) return 0.2f;
  if (rows == 3) return 0.35f;
  if (rows == 4) return 0.45f;
  return 0.6f;
}

// A new fruit waits a little before it falls; a longer fall waits less.
float newFruitDelay(int cellsDown) {
  if (cellsDown < 16) return 0.14f;
  if (cellsDown < 24) return 0.12f;
  return 0.1f;
}

engine::Vec2 centreOf(const BoardCell& cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }

}  // namespace

void BlastPlayingScene::DropFruitDown(engine::Sprite* piece, int destination, int source) {
  if (!piece || !onBoard(destination)) return;
  piece->stopActionByTag(ActionTag::Falling);
  const auto& cells = board.boardCells;
  // Where the piece starts, as a cell: above the board it is its column's top cell.
  const int from = source < 0 ? source + BoardColumns : source;
  const bool throughPortal =
      destination < from || columnOf(from) != columnOf(destination) ||
      (onBoard(source) && gravity::isPortalAttr(cells[destination].attr) && gravity::isPortalAttr(cells[source].attr));
  const engine::Vec2 landing = centreOf(cells[destination]);
  engine::CallFuncN* landed = engine::CallFuncN::create([this](engine::Node* node) { MoveOverSetBlank(node); });
  engine::Sequence* fall = nullptr;

  if (throughPortal) {
    // The portal is the first cell at or below the start whose attr is 21 or more.
    const int searched = source < 0 ? BoardRows - 1 : BoardRows;
    int portal = 0;
    for (int step = 0, at = from; step < searched && at < BoardCellCount; ++step, at += BoardColumns) {
      if (at >= 0 && cells[at].attr >= CellAttr::PortalEntranceFirst) {
        portal = at;
        break;
      }
    }
    const engine::Vec2 mouth = centreOf(cells[portal]);
    const int cellHeight = board.boardGeometry.cellHeight;
    const float approach = std::clamp((piece->getPositionY() - mouth.y) * 0.16f / 58.f, 0.2f, 0.55f);
    engine::Sequence* passage = engine::Sequence::create(
        engine::MoveTo::create(approach, mouth),
        engine::Spawn::create(engine::MoveTo::create(0.13f, {mouth.x, mouth.y - static_cast<float>(cellHeight / 4)}),
                              engine::ScaleTo::create(0.13f, 0.4f), engine::FadeTo::create(kFadeInSeconds, 255)),
        engine::CallFuncN::create([this](engine::Node* node) { DropSetBlank(node); }),
        engine::ScaleTo::create(0.1f, 1.0f), engine::MoveTo::create(0.2f, landing));
    fall = engine::Sequence::create(engine::EaseSineInOut::create(passage), landed);
  } else {
    const int cellsDown = destination - from;
    engine::Ease* drop = engine::EaseSineInOut::create(engine::Sequence::create(
        engine::MoveTo::create(straightFallSeconds(cellsDown / BoardColumns), {landing.x, landing.y - kBouncePoints}),
        engine::MoveTo::create(kBounceSeconds, landing)));
    if (piece->getOpacity() >= kSettledOpacity) {
      fall = engine::Sequence::create(drop, landed);
    } else {
      fall = engine::Sequence::create(engine::DelayTime::create(newFruitDelay(cellsDown)),
                                      engine::Spawn::create(drop, engine::FadeTo::create(kFadeInSeconds, 255)), landed);
    }
  }
  fall->setTag(ActionTag::Falling);
  piece->setTag(destination);
  piece->runAction(fall);
}

void BlastPlayingScene::DropSetBlank(engine::Node* piece) {
  const int destination = piece->getTag();
  if (!onBoard(destination)) return;
  // The exit is the destination's own portal or the nearest one above it.
  for (int at = destination; at >= 0; at -= BoardColumns) {
    const BoardCell& cell = board.boardCells[at];
    if (!gravity::isPortalExitAttr(cell.attr)) continue;
    piece->setPosition(centreOf(cell) + engine::Vec2(0, kExitRise));
    return;
  }
}

void BlastPlayingScene::MoveOverSetBlank(engine::Node* piece) {
  piece->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.15f, 1.4f, 0.6f), engine::ScaleTo::create(0.2f, 0.9f, 1.1f),
      engine::ScaleTo::create(0.2f, 1.1f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f, 1.0f)));
  if (onBoard(piece->getTag())) TheKeyIsDown(piece->getTag());
}
