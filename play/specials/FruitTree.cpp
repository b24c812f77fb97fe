// A fruit tree grows with each hit, and on every third throws fruits of
// colour 6 onto the board: each fruit it lands on takes that colour.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/specials/ObstacleHits.h"

namespace {

constexpr int kThrows = 3;
constexpr int kThrownColour = 6;

// Plain fruits of colours 1..5 at rest, not chained, not carrying a bee.
std::vector<int> throwCandidates(const BlastPlayingScene& scene) {
  std::vector<int> cells;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    const BoardCell& record = scene.board.boardCells[cell];
    // Colour 6 is left out because a thrown fruit would not change it, and a cell without a sprite
    // offers nothing to land on.
    if (record.code < ElementCode::FruitFirst || record.code > 5 || !record.sprite) continue;
    if (record.sprite->getChildByTag(PieceTag::Highlight) || record.sprite->getOpacity() != 255) continue;
    cells.push_back(cell);
  }
  return cells;
}

// Flight time at 230 points a second, held between 0.5 and 1.2 s: 184 points straight across take
// 0.8 s, while 50 points are raised to 0.5 s.
float throwSeconds(engine::Vec2 from, engine::Vec2 to) {
  const int dx = static_cast<int>(to.x - from.x);
  const int dy = static_cast<int>(from.y - to.y);
  const float seconds = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / 230;
  return std::clamp(seconds, 0.5f, 1.2f);
}

}  // namespace

namespace obstacle_hits {

void hitFruitTree(const Hit& hit) {
  sound("Music/StonePiece.mp3");
  const bool throwing = hit.code == ElementCode::FruitTreeLast;
  markedBurst(hit, "Juice4.plist", 1, throwing ? 0.25f : 0.2f);
  if (throwing) hit.scene.GenerateFruitMove(hit.cell);
  // Stage codes count down from FruitTree, so the difference is the index of the animation for
  // this hit.
  const int stage = ElementCode::FruitTree - hit.code;  // 0, 1, 2
  if (auto* tree = hit.piece->getChildByTag<engine::Armature>(PieceTag::Inner))
    tree->getAnimation()->playByIndex(stage);
  // The third hit starts the tree over, even when GenerateFruitMove found nothing to throw at.
  setCode(hit, throwing ? ElementCode::FruitTree : hit.code - 1);
}

}  // namespace obstacle_hits

void BlastPlayingScene::GenerateFruitMove(int cell) {
  if (end.levelOver == 1 || cell < 0 || cell >= BoardCellCount) return;
  std::vector<int> candidates = throwCandidates(*this);
  const BoardCell& tree = board.boardCells[cell];
  const engine::Vec2 from(static_cast<float>(tree.x), static_cast<float>(tree.y));
  // While colour balls are in action, fruits and trails hold for 3 s before they fly.
  const float wait = colourBall.ballsInAction > 0 ? 3.0f : 0.3f;
  for (int thrown = 0; thrown < kThrows; ++thrown) {
    // Each throw takes a fruit that no throw, of this tree or another, is on its way to.
    std::erase_if(candidates, [this](int c) { return getChildByTag(BoardTag::ThrownFruit + c) != nullptr; });
    // With fewer than three free candidates the tree throws fewer fruits; this check also keeps
    // the modulo below from dividing by zero.
    if (candidates.empty()) return;
    const int target = candidates[static_cast<std::size_t>(engine::rand()) % candidates.size()];
    // The tag does two jobs: it reserves the target against further throws and tells
    // GenerateFruitMoveOver where the fruit lands.
    engine::Sprite* fruit = level_effects::picture(*this, pictureName("Fruit%d.png", kThrownColour), from, 2,
                                                   BoardTag::ThrownFruit + target);
    if (!fruit) return;
    fruit->setScale(0.5f);
    const engine::Vec2 to = board.boardCells[target].sprite->getPosition();
    const float seconds = throwSeconds(from, to);
    // Both control points lie 30 points right of the tree, the first 40 above it, the second 20
    // above the middle height. From (100, 300) to (200, 100) they are (130, 340) and (130, 220).
    const engine::BezierConfig curve{from + engine::Vec2(30, 40), {from.x + 30, (to.y + from.y + 40) / 2}, to};
    // The fruit swells from 0.5 to 1.4 in the first half of the flight and shrinks to 1 in the
    // second, so both scalings end together with the curve.
    fruit->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::EaseOut::create(
            engine::Spawn::create(engine::BezierTo::create(seconds, curve),
                                  engine::Sequence::create(engine::ScaleTo::create(seconds / 2, 1.4f),
                                                           engine::ScaleTo::create(seconds / 2, 1))),
            1),
        engine::CallFuncN::create([this](engine::Node* node) { GenerateFruitMoveOver(node); })));
    // The trail shares the fruit's wait, curve and time to stay with it, then removes itself.
    if (engine::ParticleSystem* trail = level_effects::burst(*this, "FruitTreeParticle.plist", from, 0)) {
      trail->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                engine::EaseOut::create(engine::BezierTo::create(seconds, curve), 1),
                                                engine::RemoveSelf::create()));
    }
  }
}

void BlastPlayingScene::GenerateFruitMoveOver(engine::Node* thrown) {
  if (!thrown) return;
  // The tag is read before the node is removed, since removal may free it; removal also ends the
  // reservation of the target.
  const int target = BoardTag::cellOf(thrown->getTag(), BoardTag::ThrownFruit);
  thrown->removeFromParent();
  if (target < 0) return;
  // The fruit aimed at may have gone; its neighbour to the right in the same row is tried instead.
  int cell = target;
  auto* fruit = getChildByTag<engine::Sprite>(cell);
  // The last column has no right neighbour in its row, as the next index starts the row below.
  // Advancing cell here makes the final write reach the neighbour's record.
  if (!fruit && target % BoardColumns < BoardColumns - 1) fruit = getChildByTag<engine::Sprite>(++cell);
  if (!fruit) return;
  FruitData* data = board.fruitMap.find(fruit);
  if (!data) return;
  // Codes above 40 carry the colour in their last digit, so 43 counts as colour 3; obstacles, with
  // negative codes, fail the range check below.
  const int colour = data->code > 40 ? data->code % 10 : data->code;
  if (colour < ElementCode::FruitFirst || colour > ElementCode::FruitLast) return;
  fruit->setSpriteFrame(pictureName("Fruit%d.png", kThrownColour));
  level_effects::playOnce(*this, "Moves_Arrow", fruit->getPosition(), 2, 1);
  data->code = kThrownColour;
  // A fruit with a bomb number keeps the bomb's glow; other glows follow the new colour.
  if (auto* glow = fruit->getChildByTag<engine::Sprite>(PieceTag::Glow))
    glow->setSpriteFrame(fruit->getChildByTag(PieceTag::BombNumber) ? "HLight_Bomb.png"
                                                                    : pictureName("HLight%d.png", kThrownColour));
  // The cell's code must match the piece's record, which was changed above.
  board.boardCells[cell].code = kThrownColour;
}
