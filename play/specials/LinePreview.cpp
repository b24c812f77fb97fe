// The queued line clears of a chain: dark squares show, while the chain is
// drawn, every cell its release will clear; a line clearer that a queued line
// crosses joins the queues itself (turned when it will fire across its own
// mark), and the release fires them all.

#include <bitset>
#include <vector>

#include "engine/core/Actions.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/specials/LineSpan.h"

namespace {

using Queue = decltype(LineFields::lineQueueH);

constexpr float kTurnTime = 0.3f;

void turnMark(engine::Node* mark, float degrees) {
  if (mark) mark->runAction(engine::RotateTo::create(kTurnTime, degrees));
}

void turnMarksBack(engine::Node* piece) {
  if (!piece) return;
  turnMark(piece->getChildByTag(PieceTag::HorizontalLine), 0);
  turnMark(piece->getChildByTag(PieceTag::VerticalLine), 0);
}

// A cell joins a queue once, in its first free slot; a full queue takes no more.
void join(Queue& queue, int cell) {
  for (int& slot : queue) {
    if (slot == cell) return;
    if (slot == -1) {
      slot = cell;
      return;
    }
  }
}

// The cell whose line the chain itself fires.
bool isChainLine(const BlastPlayingScene& scene, int cell) {
  const int state = scene.chain.LineComboState;
  const bool row = cell == scene.lines.lineQueueH[0];
  const bool column = cell == scene.lines.lineQueueV[0];
  return (state == 0 && row) || (state == 1 && column) || (state == 2 && (row || column));
}

// The cells each queued line reaches, as the queues stand now.
std::vector<std::bitset<BoardCellCount>> reaches(const BlastPlayingScene& scene, const Queue& queue, int direction) {
  std::vector<std::bitset<BoardCellCount>> lines;
  for (int cell : queue) {
    if (cell < 0) break;
    std::bitset<BoardCellCount>& line = lines.emplace_back();
    for (int reached : line_span::sweepOrder(cell, direction, line_span::blockersOf(scene, cell, direction)))
      line.set(static_cast<std::size_t>(reached));
  }
  return lines;
}

// Fires one queue from its pieces; a line clearer fires once, so it loses both
// its marks, the turned one too.
void fireQueue(BlastPlayingScene& scene, const Queue& queue, int direction, bool blastPiece) {
  for (int cell : queue) {
    if (scene.chain.chainCells[2] < 0 && scene.end.levelOver != 1) return;
    if (cell < 0 || cell >= BoardCellCount) return;
    engine::Node* piece = scene.getChildByTag(cell);
    if (!piece) return;
    scene.CrossFruitBow(piece->getPosition(), cell, direction);
    piece->removeChildByTag(PieceTag::HorizontalLine);
    piece->removeChildByTag(PieceTag::VerticalLine);
    if (blastPiece) scene.FruitCutedBow(piece);
  }
}

}  // namespace

void BlastPlayingScene::SetBlankCube(int n, int) {
  if (n >= 0) return;
  fireQueue(*this, lines.lineQueueH, line_span::Horizontal, chain.LineComboState == 0);
  fireQueue(*this, lines.lineQueueV, line_span::Vertical, true);
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    engine::Node* square = getChildByTag(BoardTag::LinePreview + cell);
    if (!square) continue;
    turnMarksBack(getChildByTag(cell));
    square->removeFromParent();
  }
}

void BlastPlayingScene::CheckBlankCubeNum(int n) {
  if (n < 0) return;
  // Lines that join while the squares are drawn show from the next refresh on.
  const auto rows = reaches(*this, lines.lineQueueH, line_span::Horizontal);
  const auto columns = reaches(*this, lines.lineQueueV, line_span::Vertical);
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    if (board.boardCells[cell].state < 0) continue;
    const auto at = static_cast<std::size_t>(cell);
    bool covered = false;
    for (const auto& line : rows) {
      if (!line.test(at)) continue;
      DrawBlankCubeNum(cell, line_span::Horizontal);
      covered = true;
    }
    for (const auto& line : columns) {
      if (!line.test(at)) continue;
      DrawBlankCubeNum(cell, line_span::Vertical);
      covered = true;
    }
    engine::Node* square = getChildByTag(BoardTag::LinePreview + cell);
    if (covered || !square) continue;
    turnMarksBack(getChildByTag(cell));
    square->removeFromParent();
  }
}

void BlastPlayingScene::DrawBlankCubeNum(int cell, int direction) {
  if (cell < 0 || cell >= BoardCellCount || getChildByTag(BoardTag::LinePreview + cell)) return;
  const BoardCell& record = board.boardCells[cell];
  level_effects::picture(*this, "QX_DarkCube.png",
                         {static_cast<float>(record.x), static_cast<float>(record.y)}, -3,
                         BoardTag::LinePreview + cell);
  if (isChainLine(*this, cell)) return;
  engine::Node* piece = getChildByTag(cell);
  if (!piece || piece->getChildByTag(PieceTag::Highlight)) return;

  // A clearer crossed by a line fires across it; one met along its own way
  // turns and fires across that line instead.
  const bool crossedByColumn = direction == line_span::Vertical;
  if (engine::Node* mark = piece->getChildByTag(PieceTag::HorizontalLine)) {
    if (!crossedByColumn) turnMark(mark, 90);
    join(crossedByColumn ? lines.lineQueueH : lines.lineQueueV, cell);
  }
  if (engine::Node* mark = piece->getChildByTag(PieceTag::VerticalLine)) {
    if (crossedByColumn) turnMark(mark, 90);
    join(crossedByColumn ? lines.lineQueueH : lines.lineQueueV, cell);
  }
}
