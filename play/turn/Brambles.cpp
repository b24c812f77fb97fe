// Brambles warn, then grow, at the turn end; the last one gone with a
// bramble target left loses the level.

#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/targets/TargetCode.h"
#include "play/turn/CrossNeighbours.h"
#include "play/turn/SlotCounts.h"

namespace {

constexpr const char* kBramblePicture = "Brambles_1.png";

bool hasBramble(const BlastPlayingScene& scene, int cell) {
  return scene.getChildByTag(BoardTag::Brambles + cell) != nullptr;
}

// Honey, jars and the fixed obstacles keep brambles off.
bool keepsBramblesOff(int code) {
  // Codes -11 to -17 fall between the two ranges, so a gem (-14) does not keep brambles off.
  return (code <= -5 && code >= -10) || (code <= -18 && code >= -45);
}

// A looser test than canGrowInto: it ignores the cell's state and what its piece carries. A
// bramble may pass here and still find no cell to grow into.
bool canSpreadTowards(const BlastPlayingScene& scene, int cell) {
  const int code = scene.board.boardCells[cell].code;
  return !hasBramble(scene, cell) && !keepsBramblesOff(code) && code != ElementCode::Key;
}

bool canGrowInto(const BlastPlayingScene& scene, int cell) {
  // Rejects the -1 of a neighbour beyond the edge and also cell 0, the top-left one.
  if (cell < 1 || hasBramble(scene, cell)) return false;
  const BoardCell& at = scene.board.boardCells[cell];
  if (keepsBramblesOff(at.code) || at.state < 0) return false;
  const engine::Node* piece = scene.getChildByTag(cell);
  // A cell without a piece can be grown into; a shell, lock or bomb number on the piece prevents
  // it.
  return !piece || (!piece->getChildByTag(PieceTag::Shell) && !piece->getChildByTag(PieceTag::Lock) &&
                    !piece->getChildByTag(PieceTag::BombNumber));
}

bool bramblesStillWanted(const BlastPlayingScene& scene) {
  for (int slot = 0; slot < scene.targetSlotCount(); ++slot)
    if (scene.targetCodeOf(slot) == TargetCode::Brambles && scene.targets.targetLeft[slot] >= 1) return true;
  return false;
}

void warn(engine::Node* piece) {
  engine::Armature* warning = engine::Armature::create("BrambleAnimation");
  if (!warning) return;
  const engine::Size size = piece->getContentSize();
  warning->setPosition(size.width / 2, size.height / 2);
  warning->getAnimation()->playByIndex(0);
  // Being a child of the piece, the warning goes wherever the piece goes, and its tag is what
  // BarmbleTheCube looks for to pass over a bramble already warned.
  piece->addChild(warning, 5, PieceTag::BrambleWarning);
}

void grow(BlastPlayingScene& scene, int cell) {
  const BoardCell& at = scene.board.boardCells[cell];
  engine::Sprite* bramble = engine::Sprite::create(kBramblePicture);
  if (!bramble) return;
  bramble->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  bramble->setScale(0);
  // The tag is set at once, so the bramble counts for its cell while it is still scaling up. The
  // cell's code and piece stay as they were.
  scene.addChild(bramble, -2, BoardTag::Brambles + cell);
  bramble->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.1f, 1)));
}

}  // namespace

// Mode 0 puts a warning on one bramble; any other mode grows one new bramble. Mode 0 turns into
// growth when no unwarned bramble can spread or the chosen one has no piece to carry the warning.
// The method calls itself at most once, because mode 1 never does so.
void BlastPlayingScene::BarmbleTheCube(int mode) {
  int brambles = 0;
  std::vector<int> candidates;
  for (int cell = BoardCellCount - 1; cell >= 0; --cell) {
    if (!hasBramble(*this, cell)) continue;
    ++brambles;
    const engine::Node* piece = getChildByTag(cell);
    // With two brambles able to spread and both already warned, the list ends up empty and the
    // call goes on to growth.
    if (mode == 0 && piece && piece->getChildByTag(PieceTag::BrambleWarning)) continue;
    for (int next : crossNeighbours(cell)) {
      if (next >= 0 && canSpreadTowards(*this, next)) {
        candidates.push_back(cell);
        break;
      }
    }
  }
  if (brambles == 0) {
    // A bramble still flying to its target is not gone yet.
    if (slot_counts::flying(*this, kBramblePicture) == 0 && bramblesStillWanted(*this) && end.endHandled == 0) {
      // Touch is closed before the loss is shown, and endHandled, tested above, stops a later call
      // from showing it twice.
      setTouchEnabled(false);
      LevelFaileShow(0);
      roads.roadStepDue = 0;
      end.endHandled = 1;
    }
    return;
  }
  if (candidates.empty()) {
    if (mode == 0) BarmbleTheCube(1);
    return;
  }
  // The cast to an unsigned type keeps the index from being negative, and the empty list has
  // already returned, so the remainder never divides by zero.
  const int chosen = candidates[static_cast<std::size_t>(engine::rand()) % candidates.size()];
  if (mode == 0) {
    engine::Node* piece = getChildByTag(chosen);
    if (!piece) return BarmbleTheCube(1);
    warn(piece);
    slot_counts::setLeft(*this, TargetCode::Brambles, brambles, kBramblePicture);
    return;
  }
  std::vector<int> into;
  for (int next : crossNeighbours(chosen))
    if (next >= 0 && canGrowInto(*this, next)) into.push_back(next);
  if (into.empty()) return;
  grow(*this, into[static_cast<std::size_t>(engine::rand()) % into.size()]);
  // The count was taken before the growth, so the new bramble is added by hand: five found and one
  // grown passes 6.
  slot_counts::setLeft(*this, TargetCode::Brambles, brambles + 1, kBramblePicture);
}
