// Two colour balls together: one flies into the other; balls that met as
// neighbours clear the whole board.

#include <algorithm>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/specials/ColourBallSteps.h"

namespace colour_ball {

// The ball itself makes the flight, and ColorBallDoubleEffect takes it off the board on landing. A
// null ball or a cell off the board starts nothing.
void flyInto(BlastPlayingScene& scene, engine::Node* ball, int cell, float seconds) {
  if (!ball || cell < 0 || cell >= BoardCellCount) return;
  ball->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, scene.cellCentre(cell)),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorBallDoubleEffect(node); })));
}

void flyToPartner(BlastPlayingScene& scene, engine::Node* ball, float seconds) {
  ball->stopActionByTag(ActionTag::BallStart);
  flyInto(scene, ball, partnerCell(scene.colourBall), seconds);
  // As a child of the ball the rainbow travels with it and leaves with it on landing.
  if (engine::ParticleSystem* rainbow = engine::ParticleSystem::create("Rainbow_Particle_3.plist")) {
    const engine::Size size = ball->getContentSize();
    rainbow->setPosition(size.width / 2, size.height / 2);
    ball->addChild(rainbow, 3);
  }
}

}  // namespace colour_ball

namespace {

// The pieces of the cells from `from` on towards `to` (not included) are blasted
// one every 0.02 s; how many there were.
int blastOutwards(BlastPlayingScene& scene, int from, int to, int step) {
  int count = 0;
  // The walk ends only on hitting `to` exactly; equal ends blast nothing. Empty cells use up no
  // delay, so three pieces go at 0, 0.02 and 0.04 s whatever the gaps between them.
  for (int cell = from; cell != to; cell += step) {
    engine::Node* node = scene.getChildByTag(cell);
    if (!node) continue;
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.02f * static_cast<float>(count++)),
        engine::CallFuncN::create([&scene](engine::Node* piece) { scene.FruitCutedBow(piece); })));
  }
  return count;
}

}  // namespace

void BlastPlayingScene::ColorBallBowAllScreen(engine::Sprite* ball, int partnerCell) {
  MusicPlayManager::instance().PlaySoundEffect("Music/lighting_super.mp3");
  level_effects::shakeLayer(*this, 0.4f, 8);
  gravity.boardSettled = 1;
  if (ball) level_effects::playOnce(*this, "SpecialElement_Effect", ball->getPosition(), 2, "shuangcaiqiubaozha");
  // The downward walk takes the partner's own cell first. At -1 it is empty and the upward walk
  // covers the whole board from cell 0.
  const int cell = std::clamp(partnerCell, -1, BoardCellCount - 1);
  const int down = blastOutwards(*this, cell, -1, -1);
  const int up = blastOutwards(*this, cell + 1, BoardCellCount, 1);
  // Both walks run at once, so the longer one sets the time. With 40 pieces down and 30 up, the
  // last blast is at 0.78 s, t is 1.6 and the drop starts at 2.2.
  const float t = 0.4f + 0.03f * static_cast<float>(std::max(down, up));
  // A drop armed earlier could fall due while pieces are still being blasted, so its wait starts
  // again.
  unschedule("SetStartDrop");
  armOnce("SetStartDrop", &BlastPlayingScene::SetStartDrop, t + 0.6f);
  armOnce("SetColorballOver", &BlastPlayingScene::SetColorballOver, t);
}

void BlastPlayingScene::ColorBallDoubleEffect(engine::Node* ball) {
  if (!ball) return;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(ball)) board.fruitMap.erase(sprite);
  // The tag is read, and the map entry erased, before removeFromParent, which may free the ball.
  const int cell = ball->getTag();
  // The cell is emptied only while it still holds this very ball; another piece there keeps its
  // record and countdown.
  if (cell >= 0 && cell < BoardCellCount && board.boardCells[cell].sprite == ball) {
    BoardCell& record = board.boardCells[cell];
    record.state = 0;
    record.code = 0;
    record.sprite = nullptr;
    bombs.bombCountdown[cell] = -1;
  }
  ball->removeFromParent();
  const int partner = colour_ball::partnerCell(colourBall);
  if (partner < 0 || partner >= BoardCellCount) return;
  engine::Node* partnerBall = getChildByTag(partner);
  if (!partnerBall) return;
  level_effects::playOnce(*this, "BeeEnergy", partnerBall->getPosition(), 3, 3);
  partnerBall->setScale(1.3f);
}
