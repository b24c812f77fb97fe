// Honey spreads at the turn end onto a plain fruit beside it, and the honey
// targets follow the honey on the board.

#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/turn/CrossNeighbours.h"
#include "play/turn/SlotCounts.h"

namespace {

constexpr const char* kHoneyPicture = "Diffuse.png";

// A plain fruit with nothing on it and not riding a road.
bool takesHoney(const BlastPlayingScene& scene, int cell) {
  // Needed because crossNeighbours gives -1 for a side beyond the board.
  if (cell < 0 || cell >= BoardCellCount) return false;
  const BoardCell& at = scene.board.boardCells[cell];
  if (at.state < 1 || at.code < ElementCode::FruitFirst || at.code > ElementCode::FruitLast) return false;
  const engine::Node* piece = scene.getChildByTag(cell);
  return piece && !piece->getChildByTag(PieceTag::Shell) && !piece->getChildByTag(PieceTag::Lock) &&
         !piece->getChildByTag(PieceTag::BombNumber) && !piece->getActionByTag(ActionTag::RoadMove);
}

// Swaps the fruit for honey in the sprite map, the tags and the cell record together, so that they
// agree on what the cell holds. The old fruit stays visible for 0.3 s while the honey grows over
// it.
void coverWithHoney(BlastPlayingScene& scene, int cell) {
  BoardCell& at = scene.board.boardCells[cell];
  if (engine::Node* fruit = scene.getChildByTag(cell)) {
    // The map is keyed by the sprite, so the entry has to go before the sprite itself is removed.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(fruit)) scene.board.fruitMap.erase(sprite);
    // The fruit under the honey no longer answers for its cell.
    fruit->setTag(-1);
    auto* leave = engine::Sequence::create(engine::DelayTime::create(0.3f), engine::RemoveSelf::create());
    leave->setTag(ActionTag::HoneyCover);
    fruit->runAction(leave);
  }
  engine::Sprite* honey = engine::Sprite::create(kHoneyPicture);
  if (honey) {
    honey->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    honey->setScale(0);
    // Takes the bare cell number as its tag, which the fruit gave up above; with both holding it,
    // a lookup by tag could return the leaving fruit.
    scene.addChild(honey, -1, cell);
    honey->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.1f, 1)));
    scene.board.fruitMap.insert(honey, FruitData{ElementCode::Honey, 0, at.x, at.y});
  }
  at.state = 1;
  at.code = ElementCode::Honey;
  at.sprite = honey;
}

}  // namespace

// Spreads to one cell at most per call: it counts the honey, picks a random spreader, then a
// random free neighbour of it. The total is counted afresh from the board each time, so the target
// can rise as well as fall.
void BlastPlayingScene::DiffussionTheCube() {
  int honeyCells = 0;
  std::vector<int> spreaders;
  for (int cell = BoardCellCount - 1; cell >= 0; --cell) {
    const BoardCell& at = board.boardCells[cell];
    // A cell under a bramble is passed over whatever it holds, so honey there neither counts nor
    // spreads. The piece's inner picture is faded in if it was fully transparent.
    if (getChildByTag(BoardTag::Brambles + cell) && at.state >= 1) {
      engine::Node* piece = getChildByTag(cell);
      engine::Node* inner = piece ? piece->getChildByTag(PieceTag::Inner) : nullptr;
      if (inner && inner->getOpacity() == 0) inner->runAction(engine::FadeTo::create(0.3f, 255));
      continue;
    }
    if (at.state != 1 || (at.code != ElementCode::Honey && at.code != ElementCode::HoneyMonster)) continue;
    ++honeyCells;
    const engine::Node* piece = getChildByTag(cell);
    // Locked honey has been counted by now but cannot spread.
    if (piece && piece->getChildByTag(PieceTag::Lock)) continue;
    for (int next : crossNeighbours(cell)) {
      if (takesHoney(*this, next)) {
        // Entered once however many sides are free, so each spreader has the same chance of being
        // drawn.
        spreaders.push_back(cell);
        break;
      }
    }
  }
  if (!spreaders.empty()) {
    const int from = spreaders[static_cast<std::size_t>(engine::rand()) % spreaders.size()];
    std::vector<int> into;
    // The top-left cell never takes honey.
    for (int next : crossNeighbours(from))
      if (next >= 1 && takesHoney(*this, next)) into.push_back(next);
    // Stays empty when the spreader's only free neighbour is cell 0; nothing spreads then.
    if (!into.empty()) {
      coverWithHoney(*this, into[static_cast<std::size_t>(engine::rand()) % into.size()]);
      ++honeyCells;
    }
  }
  // Runs even when nothing spread. With seven honey cells and one new one it passes 8, with none
  // left it passes 0.
  slot_counts::setLeft(*this, ElementCode::Honey, honeyCells, kHoneyPicture);
}
