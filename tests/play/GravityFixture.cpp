/*
 * Turns short cell lists into level data, starts a level from it, and edits or reads the running
 * board for the gravity tests. build() has to come first, since it sets the layer that emptyCell()
 * and setTargets() change.
 */
#include "GravityFixture.h"
#include "play/board/BoardTags.h"

#include <memory>

#include "engine/core/Director.h"

namespace play_testing {

// Writes cell, ground, extra, code, attr, which is not the order of CellSpec: {17, 3, 0, 0, 21}
// comes out as 17, 0, 0, 3, 21.
std::string lineDataOf(const std::vector<CellSpec>& cells) {
  std::vector<int> values;
  for (const CellSpec& spec : cells)
    values.insert(values.end(), {spec.cell, spec.ground, spec.extra, spec.code, spec.attr});
  return joined(values);
}

std::vector<CellSpec> columnCells(int column, int firstRow, int lastRow, int code) {
  std::vector<CellSpec> cells;
  for (int row = firstRow; row <= lastRow; ++row) cells.push_back({row * BoardColumns + column, code});
  return cells;
}

BlastPlayingScene* GravityFixture::build(const std::vector<CellSpec>& cells) {
  layer = readLevel(minimalRecord(lineDataOf(cells)));
  advance(0.6);
  return layer;
}

// The map's record goes too, as it would keep the piece alive. Extra and bomb countdown stay as
// they were.
void GravityFixture::emptyCell(int cell) {
  BoardCell& at = layer->board.boardCells[cell];
  if (at.sprite) {
    layer->board.fruitMap.erase(at.sprite);
    at.sprite->removeFromParent();
  }
  at.sprite = nullptr;
  at.state = 0;
  at.code = 0;
}

// Each pair ends with its count: {1, 5, 3, 2} gives two targets with 5 and 2 left.
void GravityFixture::setTargets(const std::vector<int>& pairs) {
  layer->record.targetList = pairs;
  layer->record.levelData.targetCount = static_cast<int>(pairs.size() / 2);
  for (std::size_t slot = 0; slot < pairs.size() / 2; ++slot) layer->targets.targetLeft[slot] = pairs[2 * slot + 1];
}

// The engine takes over the source, so the reference is good only while that source is installed.
engine::ScriptedRandom& GravityFixture::script(std::vector<int> values) {
  auto source = std::make_unique<engine::ScriptedRandom>(std::move(values));
  engine::ScriptedRandom& kept = *source;
  engine::setRandomSource(std::move(source));
  return kept;
}

engine::Vec2 GravityFixture::centreOf(int cell) const {
  const BoardCell& at = layer->board.boardCells[cell];
  return {static_cast<float>(at.x), static_cast<float>(at.y)};
}

bool GravityFixture::falling(const engine::Node* piece) {
  return piece && piece->getActionByTag(ActionTag::Falling) != nullptr;
}

// The pointer leads into timers_, which the next call refills.
const engine::TimerInfo* GravityFixture::pendingTimer(const std::string& name) {
  timers_ = director().getScheduler().pending(layer);
  for (const engine::TimerInfo& timer : timers_)
    if (timer.name == name) return &timer;
  return nullptr;
}

}  // namespace play_testing
