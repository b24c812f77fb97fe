/*
 * Looks for the longest chain a finger could draw, by a bounded depth-first walk from each
 * coloured cell. findChain first reduces the board to one colour number per cell, then runs a
 * fresh Search per start cell and keeps two winners, one for colours a target still needs and one
 * for the others. Search holds references to the scene and the colour table, so both must outlive
 * it.
 */
#include "host/driver/ChainFinder.h"

#include <array>

#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/GroundCode.h"
#include "play/chain/ChainRules.h"

namespace host {
namespace {

constexpr int kShortest = 3;
// Paths tried from each first piece; a large patch of one colour has far more.
constexpr int kStepsPerStart = 4000;

// The colour each cell chains with now: 1..6 a fruit colour, the coconut
// chain, the colour ball, or 0 when the finger cannot take the piece.
std::array<int, BoardCellCount> chainColours(const BlastPlayingScene& level) {
  std::array<int, BoardCellCount> colours{};
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    const BoardCell& at = level.board.boardCells[cell];
    auto* piece = dynamic_cast<const engine::Sprite*>(level.getChildByTag(cell));
    const FruitData* data = piece ? level.board.fruitMap.find(piece) : nullptr;
    if (at.state != 1 || !data || at.ground == GroundCode::Louver) continue;
    // A piece with one of these actions running counts as 0, so the table holds only for the
    // moment it was made.
    if (piece->getActionByTag(ActionTag::Falling) || piece->getActionByTag(ActionTag::RoadMove)) continue;
    const int colour = chain_rules::chainColour(data->code);
    const bool chains = (colour >= 1 && colour <= 6) || colour == chain_rules::CoconutChain ||
                        colour == chain_rules::ColourBall;
    colours[cell] = chains ? colour : 0;
  }
  return colours;
}

struct Search {
  Search(const BlastPlayingScene& scene, const std::array<int, BoardCellCount>& cellColours, int chainType)
      : level(scene), colours(cellColours), type(chainType) {}

  const BlastPlayingScene& level;
  const std::array<int, BoardCellCount>& colours;
  int type;
  std::vector<int> path;
  std::array<bool, BoardCellCount> used{};
  std::vector<int> best;
  int steps = 0;

  bool joins(int from, int to) const {
    // The range test comes first because the later tests index arrays by the cell.
    if (to < 0 || to >= BoardCellCount || used[to] || !chain_rules::areNeighbours(from, to)) return false;
    if (chain_rules::crossbarRefuses(level.board.boardCells, from, to)) return false;
    const int colour = colours[to];
    if (colour == chain_rules::ColourBall) return type != chain_rules::CoconutChain;
    return colour != 0 && colour == type;
  }

  void extend(int cell) {
    // Steps are never given back on the way out, so after 4000 calls the walk unwinds and best is
    // the longest path seen so far, perhaps not the longest there is.
    if (++steps > kStepsPerStart) return;
    path.push_back(cell);
    used[cell] = true;
    if (path.size() > best.size()) best = path;
    // The offsets do not notice the end of a row: on a board eight cells wide, 7 + 1 is cell 8 on
    // the next row. That is left to areNeighbours.
    for (int offset : {-9, -8, -7, -1, 1, 7, 8, 9})
      if (joins(cell, cell + offset)) extend(cell + offset);
    // Frees the cell so that another branch can pass through it.
    used[cell] = false;
    path.pop_back();
  }
};

bool targetWants(const BlastPlayingScene& level, int colour) {
  for (int slot = 0; slot < level.targetSlotCount(); ++slot)
    if (level.targetCodeOf(slot) == colour && level.targets.targetLeft[slot] >= 1) return true;
  return false;
}

}  // namespace

std::vector<int> findChain(const BlastPlayingScene& level) {
  // While the tutorial's finger shows a path, that path is the one chain the level takes.
  const BoosterFields& boosters = level.boosters;
  // Path types 1 to 3 become indexes 0 to 2; type 0 becomes -1 and leads to the search.
  const int tip = boosters.tutorialPathType - 1;
  if (boosters.tutorialFinger && boosters.tutorialFinger->isVisible() && tip >= 0 && tip < 3)
    return level.record.tipPaths[static_cast<std::size_t>(tip)];
  const std::array<int, BoardCellCount> colours = chainColours(level);
  std::vector<int> longest;
  std::vector<int> wanted;
  for (int start = 0; start < BoardCellCount; ++start) {
    const int colour = colours[start];
    // The start cell sets the chain's type, and a colour ball has none to give.
    if (colour == 0 || colour == chain_rules::ColourBall) continue;
    Search search(level, colours, colour);
    search.extend(start);
    if (search.best.size() < kShortest) continue;
    std::vector<int>& kept = targetWants(level, colour) ? wanted : longest;
    if (search.best.size() > kept.size()) kept = search.best;
  }
  // A wanted chain wins even when shorter: three wanted pieces beat nine others.
  return wanted.empty() ? longest : wanted;
}

}  // namespace host
