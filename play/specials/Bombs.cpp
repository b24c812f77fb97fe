// Bomb fruits: their countdown, the badge that shows it, and the explosion
// that loses the level.

#include <string>
#include <vector>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/Animation.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/end/LevelEnd.h"
#include "play/specials/BombCountdown.h"

namespace {

constexpr int kRingFrom = 4;  // a badge of this count or less pulses red
constexpr int kExplosionFrames = 13;
// Thirteen frames at this pace last 1.56 seconds, so the explosion is over within the 2 seconds
// handed to decideLoss.
constexpr float kExplosionFrameTime = 0.12f;
constexpr float kExplosionToOffer = 2.0f;

// The ring is a child of the badge, so it goes with the old badge when SetBombFruit puts up a new
// one.
void addRedRing(engine::Sprite* badge) {
  engine::Sprite* ring = engine::Sprite::create("Bomb_Num_RedCircle.png");
  if (!ring) return;
  ring->setPosition(badge->getContentSize().width * 0.25f + 5, 23);
  ring->setScale(0.4f);
  ring->setOpacity(255);
  // Grows and fades for 0.6 seconds, then snaps back in 0.01 to the scale and opacity set above,
  // so each pulse starts alike.
  ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::Spawn::create(engine::FadeTo::create(0.6f, 150), engine::ScaleTo::create(0.6f, 0.85f)),
      engine::Spawn::create(engine::FadeTo::create(0.01f, 255), engine::ScaleTo::create(0.01f, 0.4f)))));
  badge->addChild(ring, 1);
}

// Drawn in the scene rather than on the piece, which BombFruitBow removes straight afterwards.
void explode(BlastPlayingScene& scene, engine::Vec2 at) {
  engine::Sprite* blast = level_effects::picture(scene, "Explosion_0.png", at, 2);
  if (!blast) return;
  blast->setScale(1.5f);
  std::vector<std::string> frames;
  for (int k = 0; k < kExplosionFrames; ++k) frames.push_back(pictureName("Explosion_%d.png", k));
  engine::Animation* animation = engine::Animation::createWithPictures(frames, kExplosionFrameTime);
  if (!animation) return;
  blast->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

}  // namespace

namespace bomb_countdown {

// The badge is what makes a piece a bomb; the countdown array alone doesn't.
engine::Node* bombPiece(const BlastPlayingScene& scene, int cell) {
  engine::Node* piece = scene.getChildByTag(cell);
  return piece && piece->getChildByTag(PieceTag::BombNumber) ? piece : nullptr;
}

void step(BlastPlayingScene& scene) {
  auto& countdown = scene.bombs.bombCountdown;
  for (int cell = 0; cell < BoardCellCount; ++cell) {
    // Skips both -1, no bomb, and 0, a bomb that has gone off.
    if (countdown[cell] < 1) continue;
    // A piece that took the cell's place without the mark is no bomb.
    if (!bombPiece(scene, cell)) {
      countdown[cell] = -1;
      continue;
    }
    // A count of 2 becomes 1 and gets a new badge; a count of 1 becomes 0 and explodes without
    // one.
    const int left = --countdown[cell];
    if (left == 0) {
      scene.BombFruitBow(cell);
      continue;
    }
    scene.SetBombFruit(cell, left);
    // On the last move before the explosion, ToolFigerShow is called about half the time.
    if (left == 1 && engine::rand() % 2 == 0) scene.ToolFigerShow(1, 0);
  }
}

}  // namespace bomb_countdown

// Only renews a badge: a piece without one is left alone, so this can't turn a plain fruit into a
// bomb.
void BlastPlayingScene::SetBombFruit(int cell, int count) {
  engine::Node* piece = bomb_countdown::bombPiece(*this, cell);
  if (!piece) return;
  // The old badge stays when the new count has no picture, so the piece stays a bomb.
  engine::Sprite* badge = engine::Sprite::create(pictureName("Bomb_Num_%d.png", count));
  if (!badge) return;
  piece->removeChildByTag(PieceTag::BombNumber);
  const engine::Size size = piece->getContentSize();
  badge->setPosition(size.width / 2, size.height / 2);
  if (count <= kRingFrom) addRedRing(badge);
  piece->addChild(badge, 2, PieceTag::BombNumber);
}

void BlastPlayingScene::BombFruitBow(int cell, int) {
  if (cell < 0 || cell >= BoardCellCount) return;
  engine::Node* piece = getChildByTag(cell);
  if (!piece) return;
  if (!piece->getChildByTag(PieceTag::BombNumber)) {
    // The mark is gone, so the count is cleared just as step does and nothing explodes.
    bombs.bombCountdown[cell] = -1;
    return;
  }
  MusicPlayManager::instance().PlaySoundEffect("Music/Bomb.mp3");
  explode(*this, piece->getPosition());
  // The map is keyed by the sprite's pointer, so the entry must go before the piece is removed and
  // that pointer may dangle.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(piece)) board.fruitMap.erase(sprite);
  piece->removeFromParent();
  BoardCell& at = board.boardCells[cell];
  // The cell is emptied along with the piece, so that the board keeps no pointer to a removed
  // sprite.
  at.state = 0;
  at.sprite = nullptr;
  at.code = 0;
  bombs.bombCountdown[cell] = 0;
  // When the ending is already being handled, the bomb still blows up its piece but decides no
  // further loss.
  if (end.endHandled != 0) return;
  // Touches go off before the loss is decided, so no new move can begin while the explosion plays.
  setTouchEnabled(false);
  level_effects::shakeLayer(*this, 0.5f, 10);
  level_end::decideLoss(*this, LossCause::Bomb, kExplosionToOffer);
}
