// A piece that is blasted for good: its burst, the daily-quest counts, an
// energy spark, its line marks, its score, the ice under it, a colour machine
// or a target it goes to, the obstacles beside it, and its cell emptied.

#include <algorithm>
#include <cmath>

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/particles/ParticleSystem.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/PictureName.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/cut/BlastSteps.h"
#include "play/end/LevelQuest.h"
#include "play/hud/ShowLevelTime.h"
#include "play/targets/TargetCode.h"

namespace blast {

namespace {

constexpr engine::Vec2 kEnergyMeterAt{240, 722};
// Lies outside 1 to 6, so a piece given this colour hits no neighbours.
constexpr int kPestColour = 51;

void removeWhenDone(BlastPlayingScene& scene, engine::Node* node, engine::FiniteTimeAction* action) {
  node->runAction(engine::Sequence::create(
      action, engine::CallFuncN::create([&scene](engine::Node* done) { scene.RemoveItself(done); })));
}

void energySpark(BlastPlayingScene& scene, engine::Vec2 at) {
  engine::Sprite* spark = level_effects::picture(scene, "BombFrame1.png", at, 2);
  if (!spark) return;
  spark->setScale(0.7f);
  const engine::Vec2 way = kEnergyMeterAt - at;
  // The spark covers 300 points a second, so 600 points take 2 s. A flight shorter than 0.1 s or
  // longer than 2 s is given 1.2 s instead.
  float seconds = std::sqrt(way.x * way.x + way.y * way.y) / 300;
  if (seconds < 0.1f || seconds > 2) seconds = 1.2f;
  spark->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, kEnergyMeterAt),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.LightRemoveItself(node); })));
}

void showBurst(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  EndFields& end = scene.end;
  // A bomb piece ends in this branch: it gets the flame but no colour count and no energy spark.
  // The test needs the bomb's child, so it must run before leaveBoard takes that off.
  if (b.piece->getChildByTag(PieceTag::BombNumber)) {
    if (engine::Sprite* flame = level_effects::picture(scene, "4.png", b.at, -2)) {
      flame->setScale(0.9f);
      removeWhenDone(scene, flame, engine::ScaleTo::create(0.5f, 1.6f));
    }
    if (end.endHandled == 0) ++end.levelQuestCounters[LevelQuest::BombBlast];
    return;
  }
  if (engine::Armature* burst = level_effects::playOnce(scene, "BasicBlast", b.at, 0, 0))
    burst->setBlendMode(engine::BlendMode::Additive);
  // Both code ranges share counters 6 to 11: code 3 gives 8, and code 9 gives (9 - 1) % 6 + 6 = 8
  // too.
  if (b.code >= 1 && b.code <= 6) ++end.levelQuestCounters[b.code + 5];
  if (b.code >= 7 && b.code <= 12) ++end.levelQuestCounters[(b.code - 1) % 6 + 6];
  if (!scene.record.energySpec.empty() && b.colour == scene.record.energySpec[0]) energySpark(scene, b.at);
}

// Line marks of an unchained piece fire with its blast; a chained piece's fired at the release.
void fireLineMarks(Blast& b) {
  if (b.piece->getChildByTag(PieceTag::Highlight)) return;
  for (int direction : {0, 1}) {
    engine::Node* mark = b.piece->getChildByTag(direction == 0 ? PieceTag::HorizontalLine : PieceTag::VerticalLine);
    if (!mark) continue;
    b.scene.CrossFruitBow(b.at, b.cell, direction);
    mark->removeFromParent();
  }
}

// 10 a piece for the first four of a move, 10 more for every five after, 60 at most.
void score(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  // The count rises before the colour is looked at, so a coconut blasted fifth scores nothing, yet
  // a fruit blasted sixth gets 20.
  const int k = ++scene.cut.cutCounter;
  if (b.colour < 1 || b.colour > 6) return;
  const int points = 10 + 10 * std::min(k / 5, 5);
  if (engine::Sprite* label =
          level_effects::picture(scene, pictureName("Game_ScoreAdd-%d.png", points), b.at + engine::Vec2(0, 20), 1)) {
    removeWhenDone(scene, label,
                   engine::Spawn::create(engine::MoveTo::create(1.4f, b.at + engine::Vec2(0, 30)),
                                         engine::FadeTo::create(1.4f, 200)));
  }
  scene.cut.totalScore += points;
  if (scene.level.levelHud) scene.level.levelHud->UpdateScoreLabel(points);
}

bool intoColourMachine(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  if (b.code < 1 || b.code > 6) return false;
  // The code is the index, so the range test above must stay ahead of this. Code 43 chains as
  // colour 3 but does not go into a machine.
  const ColourMachine& machine = scene.machines.colourMachines[b.code];
  if (machine.needed < 1 || b.piece->getOpacity() == PieceOpacity::BeeFruit || b.piece->getChildByTag(PieceTag::BombNumber))
    return false;
  scene.FruitFlyToMachine(b.piece, machine.cell, b.code);
  return true;
}

void breakLeftovers(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  if (b.coconutShell && b.coconutShell->getParent()) {
    level_effects::burst(scene, "IceeSpiece.plist", b.at, -1);
    b.coconutShell->removeFromParent();
    MusicPlayManager::instance().PlaySoundEffect("Music/IceBreak.mp3");
  }
  if (b.bramble && b.bramble->getParent()) {
    level_effects::burst(scene, "Brambles_piece1.plist", b.at, -1);
    b.bramble->removeFromParent();
  }
}

void hitNeighbours(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  if (b.colour < 1 || b.colour > 6) return;
  if (scene.board.obstaclesOnBoard < 1 && scene.turn.honeyOnBoard != 1) return;
  const int column = b.cell % BoardColumns;
  const int row = b.cell / BoardColumns;
  // The column and row tests keep cell 8 from hitting cell 7, which is next in number but at the
  // far end of the row above.
  if (column > 0) scene.setObscaleBow(b.cell - 1, b.colour);
  if (row > 0) scene.setObscaleBow(b.cell - BoardColumns, b.colour);
  if (row < BoardRows - 1) scene.setObscaleBow(b.cell + BoardColumns, b.colour);
  if (column < BoardColumns - 1) scene.setObscaleBow(b.cell + 1, b.colour);
}

// Towards a knife still spinning, a piece is flung a little before it goes.
void flingFromKnife(Blast& b, engine::Sprite* knife) {
  // The offset runs from the knife to the piece, so the step leads away from the knife: 50 points
  // off gives 10, and 116 or more gives 23.
  auto axis = [](float from, float to) { return static_cast<float>(std::clamp(static_cast<int>(from) - static_cast<int>(to), -116, 116) / 5); };
  const engine::Vec2 knifeAt = knife->getPosition();
  const engine::Vec2 step(axis(b.at.x, knifeAt.x), axis(b.at.y, knifeAt.y));
  // Without its cell number as tag, the piece is no longer found by the finger tick while it flies
  // off.
  b.piece->setTag(-1);
  b.piece->setLocalZOrder(2);
  b.piece->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f),
      engine::Spawn::create(engine::MoveBy::create(0.3f, step), engine::FadeTo::create(0.3f, 200)),
      engine::CallFuncN::create([&scene = b.scene](engine::Node* node) { scene.RemoveItself(node); })));
}

void leaveBoard(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  // The bee needs the cell's code, so resolve may empty the record only after this.
  if (b.piece->getOpacity() == PieceOpacity::BeeFruit) scene.createBeeFly(b.at, scene.board.boardCells[b.cell].code);
  if (engine::Node* bomb = b.piece->getChildByTag(PieceTag::BombNumber)) {
    bomb->removeFromParent();
    scene.bombs.bombCountdown[b.cell] = -1;
  }
  // A knife in play comes before an attacked bear: pieces blasted meanwhile are flung and do not
  // fly to the bear.
  if (engine::Sprite* knife = scene.turn.knifeSprite) {
    flingFromKnife(b, knife);
  } else if (scene.bears.attackedBear >= 1) {
    scene.FruitFlyToMonsterHit(b.piece);
  } else {
    b.piece->removeFromParent();
  }
}

// Ice under the piece breaks, unless it counts for a target or is flying to one.
void breakIce(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  if (!b.ice || !b.ice->getParent()) return;
  if (scene.targetSlotOf(TargetCode::Ice) >= 0 || b.ice->getActionByTag(ActionTag::TargetFlight)) return;
  // Ice with an inner layer loses that one first, so one blast takes one layer.
  engine::Node* inner = b.ice->getChildByTag(PieceTag::Inner);
  engine::Node* layer = inner ? inner : b.ice;
  // A cover still fading in stays.
  if (layer->getOpacity() >= 241) layer->removeFromParent();
}

}  // namespace

// Blasts one piece, and the order matters. The effects read the piece's children, so they come
// while it is still whole. Then a machine, the targets or leaveBoard takes the piece, and only
// after that is the cell emptied.
void resolve(Blast& b) {
  BlastPlayingScene& scene = b.scene;
  MusicPlayManager::instance().PlayFruitBowEffect(b.code);
  b.colour = b.code > 40 ? b.code % 10 : b.code;
  showBurst(b);
  ringsToFlyDots(scene, b.piece, b.at, false);
  fireLineMarks(b);
  score(b);
  if (b.ice) {
    if (engine::ParticleSystem* shards = level_effects::burst(scene, "IceeSpiece.plist", b.at, -1)) shards->setScale(1.2f);
    MusicPlayManager::instance().PlaySoundEffect("Music/IceBreak.mp3");
    // Counted for a piece on ice even if breakIce then leaves the cover where it is.
    ++scene.end.levelQuestCounters[LevelQuest::IceBroken];
  }
  // Set after score, so pest 53 still scores as colour 3, but from here on its colour hits no
  // neighbours.
  if (b.code >= ElementCode::PestFirst && b.code <= ElementCode::PestLast) b.colour = kPestColour;
  // The map is keyed by the piece, so the entry goes before the piece can be removed; the finger
  // tick then finds no data for it.
  scene.board.fruitMap.erase(b.piece);

  const bool intoMachine = intoColourMachine(b);
  int delivered = intoMachine ? 1 : 0;
  if (scene.end.levelOver != 1) delivered += deliverToTargets(b, intoMachine);
  breakLeftovers(b);
  hitNeighbours(b);
  // Nothing took the piece, so it leaves by itself. A delivered one is left to whatever took it.
  if (delivered == 0) leaveBoard(b);

  BoardCell& record = scene.board.boardCells[b.cell];
  record.state = 0;
  record.sprite = nullptr;
  record.code = 0;
  // Cleared here as well, since leaveBoard does not run for a delivered piece.
  scene.bombs.bombCountdown[b.cell] = -1;
  if (b.code >= ElementCode::PaintedEggFirst && b.code <= 66) {
    // Code 63 bursts Juice3.plist. The tag marks the cell as hit, and a knife passes over a fruit
    // there while the mark stands.
    if (engine::ParticleSystem* juice =
            level_effects::burst(scene, pictureName("Juice%d.plist", b.code - 60), b.at, 1, BoardTag::HitMark + b.cell))
      juice->setScale(0.3f);
    // Comes after the reset above, which would wipe anything written to the record earlier.
    scene.EggGenerateSpecial(b.cell);
  }
  breakIce(b);
}

}  // namespace blast
