// The blast of one piece, the one way every blast of the game reaches a
// piece: covers come off first, elements with their own rules take them, and
// every other piece is resolved (BlastResolve.cpp).

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "play/BlastPlayingScene.h"
#include "play/LevelEffects.h"
#include "play/board/BoardTags.h"
#include "play/board/ElementCode.h"
#include "play/cut/BlastSteps.h"

namespace blast {

namespace {

// Takes one thing per blast off a piece, so a covered or layered piece needs several before it
// leaves the board. FruitCutedBow is the entry: it turns away cells that still carry a hit mark,
// then lets peelCover spend the whole blast on a lock, bramble warning or shell. A bare piece is
// sorted by its code: some codes end in their own rule here, and the rest go to blast::resolve
// with a Blast record filled before the piece changes. Effects tagged HitMark + cell block further
// blasts of that cell while they exist.
void ringToFlyDot(BlastPlayingScene& scene, engine::Node* piece, engine::Vec2 at, int ringTag, int firstTag,
                  bool fairyFrames) {
  engine::Node* ring = piece->getChildByTag(ringTag);
  if (!ring) return;
  // The first free tag wins: with firstTag and firstTag + 1 taken, the new spark gets firstTag + 2
  // and the loop stops.
  int tag = -1;
  for (int k = 0; k < BoardTag::WaitingSparkSlots && tag < 0; ++k)
    if (!scene.getChildByTag(firstTag + k)) tag = firstTag + k;
  // The ring goes before the slot check, so the piece loses it even when no spark can be added.
  ring->removeFromParent();
  if (tag < 0) return;  // every spark of this kind is waiting already
  if (engine::Sprite* glow = level_effects::picture(scene, "Ring1.png", at, 2)) {
    glow->setScale(0.3f);
    glow->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.6f, 255), engine::ScaleTo::create(0.6f, 1.4f)),
        engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
  }
  if (fairyFrames) {
    if (engine::Sprite* fairy = level_effects::picture(scene, "Game_Fairy.png", at, 3, tag)) fairy->setScale(1.2f);
  } else if (engine::Armature* fairy = engine::Armature::create("FairyAnimation")) {
    fairy->setPosition(at);
    scene.addChild(fairy, 3, tag);
    fairy->getAnimation()->playByIndex(0);
  }
  ++scene.rings.flyDotsPending;
}

// The cover comes off and is the whole blast; true when there was one.
bool peelCover(BlastPlayingScene& scene, engine::Sprite* piece, int cell, int code) {
  // Copied before resetSpecialIdle can move the piece back to its centre, so effects appear where
  // the piece was seen.
  const engine::Vec2 at = piece->getPosition();
  // The covers are tried in the order lock, warning, shell, and each branch returns. A piece with
  // two of them keeps the later one for another blast.
  if (engine::Node* lock = piece->getChildByTag(PieceTag::Lock)) {
    lock->removeFromParent();
    piece->setScale(1);
    MusicPlayManager::instance().PlaySoundEffect("Music/Lock.mp3");
    // Of the three covers only the lock leaves a hit mark, which keeps other blasts off this cell
    // while the burst lasts.
    level_effects::burst(scene, "LockSpiece.plist", at, 1, BoardTag::HitMark + cell);
    dropChainLight(piece);
    ringsToFlyDots(scene, piece, at, false);
    resetSpecialIdle(scene, piece, cell);
    // A locked key never gets as far as stripKey in this blast, so its release is reported from
    // here.
    if (code == ElementCode::Key) scene.TheKeyIsDown(cell);
    return true;
  }
  if (engine::Node* warning = piece->getChildByTag(PieceTag::BrambleWarning)) {
    warning->removeFromParent();
    level_effects::playOnce(scene, "BrambleAnimation", at, 1, 1);
    dropChainLight(piece);
    scene.turn.bramblesMayGrow = 0;
    resetSpecialIdle(scene, piece, cell);
    return true;
  }
  if (engine::Node* shell = piece->getChildByTag(PieceTag::Shell)) {
    shell->removeFromParent();
    piece->setScale(1);
    MusicPlayManager::instance().PlaySoundEffect("Music/Lock.mp3");
    level_effects::burst(scene, "WaiPiece.plist", at, 1);
    dropChainLight(piece);
    ringsToFlyDots(scene, piece, at, true);
    resetSpecialIdle(scene, piece, cell);
    return true;
  }
  return false;
}

// An unchained special element starts a knife that blasts what it reaches for a while.
void startSpecialKnife(BlastPlayingScene& scene, engine::Vec2 at) {
  // While a knife is turning, another special adds no second knife and no count; it only arms the
  // end timer again.
  if (!scene.turn.knifeSprite) {
    if (engine::Sprite* knife = level_effects::picture(scene, "FireKnife.png", at, -2)) {
      knife->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.6f, -600)));
      scene.turn.knifeSprite = knife;
    }
    // FruitStartBow reads this count when it chooses the wait before the turn end.
    ++scene.cut.specialsFired;
    engine::ArmatureDataManager::instance().registerAnimation("Export/anim10.png", "Export/anim10.plist",
                                                              "Export/anim1.ExportJson");
    if (engine::Armature* flame = level_effects::playOnce(scene, "anim1", at, 1, 0)) flame->setOpacity(150);
  }
  scene.armOnce("SpecialFreezeEnd", &BlastPlayingScene::SpecialFreezeEnd, 0.7f);
}

// A plant statue loses a layer per blast; the last blast breaks it and sends it to its target.
void hitPlantStatue(BlastPlayingScene& scene, engine::Sprite* piece, int cell, engine::Vec2 at) {
  MusicPlayManager::instance().PlaySoundEffect("Music/StonePiece.mp3");
  // The layers are nested, each the child of the one outside it. A full statue takes three blasts:
  // innermost, middle, then the statue itself.
  engine::Node* middle = piece->getChildByTag(PieceTag::Inner);
  engine::Node* innermost = middle ? middle->getChildByTag(PieceTag::Inner) : nullptr;
  const int hitMark = BoardTag::HitMark + cell;
  // The innermost has to go first, because removing the middle layer would take its child along.
  if (innermost || middle) {
    (innermost ? innermost : middle)->removeFromParent();
    level_effects::burst(scene, innermost ? "PlantStatueSpiece1.plist" : "PlantStatueSpiece2.plist", at, 1, hitMark);
    return;
  }
  level_effects::burst(scene, "PlantStatueSpiece3.plist", at, 1, hitMark);
  const int slot = scene.targetSlotOf(ElementCode::PlantStatue);
  if (slot >= 0) {
    // A separate picture makes the flight, since the piece itself is removed below. Without a
    // matching slot the statue still breaks, but nothing flies.
    if (engine::Sprite* statue = level_effects::picture(scene, "Target_PlantStatue.png", at + engine::Vec2(0, 10), 2))
      scene.TheCutFlyToTarget(statue, cell, slot);
  }
  // The map is keyed by the sprite pointer, so the entry goes while the piece still exists; the
  // cell record then drops its pointer too.
  scene.board.fruitMap.erase(piece);
  piece->removeFromParent();
  BoardCell& record = scene.board.boardCells[cell];
  record.state = 0;
  record.sprite = nullptr;
  record.code = 0;
}

// The chain wakes a colour ball: it grows, turns every fruit of the chain's
// colour and then shoots at them one after another.
void activateColourBall(BlastPlayingScene& scene, engine::Sprite* ball, int cell, engine::Vec2 at) {
  ColourBallFields& balls = scene.colourBall;
  ++balls.ballsInAction;
  if (engine::Sprite* grid = engine::Sprite::create("InvisibleGrid.png")) {
    grid->setPosition(at);
    ball->addChild(grid, 2, PieceTag::BallGrid);
  }
  // With balls woken at cells 12 and then 40, and firstBallCell negative at the start, the first
  // stays 12 and the second becomes 40. A third ball would replace only the second.
  if (balls.ballsInAction >= 2) balls.secondBallCell = cell;
  if (balls.firstBallCell < 0) balls.firstBallCell = cell;
  auto* idle = engine::RepeatForever::create(engine::RotateTo::create(5, 0));
  // FruitCutedBow takes an action with this tag as the sign that the ball is already awake.
  idle->setTag(ActionTag::SpecialIdle);
  ball->runAction(idle);
  ball->setLocalZOrder(2);

  int around = 0;
  for (int offset : {-9, -1, 7, -8, 8, -7, 1, 9}) {
    const int other = cell + offset;
    // The range test comes first, so the board is never read outside its cells; only positive
    // codes are counted.
    if (other >= 0 && other < BoardCellCount && scene.board.boardCells[other].code > 0) ++around;
  }
  balls.colourBallColour = scene.chain.ChainType;
  // A loss already waiting must not fall while the ball works. The steps before the first shot
  // take at most 0.15 + 0.2 + 0.2 + 8 x 0.12 = 1.51 s, so a check held off for 2 s comes after it.
  scene.reconsiderPendingLoss(2.0f);
  auto* start = engine::Sequence::create(
      engine::ScaleTo::create(0.15f, 2.0f), engine::DelayTime::create(0.2f),
      engine::ScaleTo::create(0.2f, balls.ballsInAction > 1 ? 1.3f : 1.2f),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ColorToSameType(node); }),
      engine::DelayTime::create(static_cast<float>(around) * 0.12f),
      engine::CallFuncN::create([&scene](engine::Node* node) { scene.ShootLightType(node); }));
  // While this tag is running, FruitCutedBow ignores further blasts on the ball.
  start->setTag(ActionTag::BallStart);
  ball->runAction(start);
}

}  // namespace

// A piece may carry both rings. Each searches its own range of tags, so a full set of horizontal
// sparks does not hold back a vertical one.
void ringsToFlyDots(BlastPlayingScene& scene, engine::Node* piece, engine::Vec2 at, bool fairyFrames) {
  ringToFlyDot(scene, piece, at, PieceTag::HorizontalRing, BoardTag::WaitingHorizontalSpark, fairyFrames);
  ringToFlyDot(scene, piece, at, PieceTag::VerticalRing, BoardTag::WaitingVerticalSpark, fairyFrames);
}

void resetSpecialIdle(BlastPlayingScene& scene, engine::Node* piece, int cell) {
  engine::Action* idle = piece->getActionByTag(ActionTag::SpecialIdle);
  // Without an idle action the position and the effect child are left alone, so callers may use
  // this on any piece.
  if (!idle) return;
  piece->stopAction(idle);
  const BoardCell& record = scene.board.boardCells[cell];
  piece->setPosition(static_cast<float>(record.x), static_cast<float>(record.y));
  piece->removeChildByTag(PieceTag::Effect);
}

// Only the marks go: the key keeps its sprite, its map entry and its cell record.
void stripKey(BlastPlayingScene& scene, engine::Node* key, int cell, engine::Vec2 at) {
  key->removeChildByTag(PieceTag::HorizontalLine);
  key->removeChildByTag(PieceTag::VerticalLine);
  if (engine::Node* warning = key->getChildByTag(PieceTag::BrambleWarning)) {
    warning->removeFromParent();
    // The hit mark makes the cell ignore further blasts while the animation is there.
    level_effects::playOnce(scene, "BrambleAnimation", at, 1, 1, BoardTag::HitMark + cell);
    key->stopActionByTag(ActionTag::ChainPulse);
  }
}

// The highlight child is also how FruitCutedBow tells a chained piece, so after this the next
// blast treats the piece as unchained.
void dropChainLight(engine::Node* piece) {
  piece->removeChildByTag(PieceTag::Highlight);
  piece->stopActionByTag(ActionTag::ChainPulse);
}

}  // namespace blast

void BlastPlayingScene::FruitCutedBow(engine::Node* node) {
  auto* piece = dynamic_cast<engine::Sprite*>(node);
  if (!piece) return;
  const int cell = piece->getTag();
  // The piece's tag is its cell index, and the range test must come before it is used to index the
  // board.
  if (cell < 0 || cell >= BoardCellCount || getChildByTag(BoardTag::HitMark + cell)) return;
  const FruitData* data = board.fruitMap.find(piece);
  if (!data) return;
  const int code = data->code;
  const bool multiCellPart = code >= ElementCode::SmallAnchor && code <= 29;
  // Without a bear on the board these codes take no blast at all, not even to a cover.
  if (multiCellPart && bears.bearCount == 0) return;
  const engine::Vec2 at = piece->getPosition();
  if (engine::Node* marker = piece->getChildByTag(PieceTag::MachineMarker)) {
    marker->removeFromParent();
    level_effects::burst(*this, "Smoke.plist", at, 2);
  }
  if (blast::peelCover(*this, piece, cell, code)) return;

  blast::Blast b{*this, piece, cell, code, at};
  // The covers are looked up before the coconut branch adds a shell under the same tag, so a shell
  // left by this blast is not in the record.
  b.ice = getChildByTag(BoardTag::Ice + cell);
  b.coconutShell = getChildByTag(BoardTag::CoconutShell + cell);
  b.bramble = getChildByTag(BoardTag::Brambles + cell);
  const bool chained = piece->getChildByTag(PieceTag::Highlight) != nullptr;
  // A special that is part of the chain starts no knife; only one reached by another blast does.
  if (piece->getChildByTag(PieceTag::SpecialMark) && !chained) blast::startSpecialKnife(*this, at);

  if (code == ElementCode::Ore) {
    piece->removeChildByTag(PieceTag::Inner);
    level_effects::burst(*this, "OreSpiece1.plist", at, 2, BoardTag::HitMark + cell);
    // Board and map must agree on the new code. The ore stays in its cell as -19, so its next
    // blast takes the negative branch to setObscaleBow.
    board.boardCells[cell].code = -19;
    board.fruitMap.find(piece)->code = -19;
    blast::resetSpecialIdle(*this, piece, cell);
    return;
  }
  if (code == ElementCode::PlantStatue) return blast::hitPlantStatue(*this, piece, cell, at);
  if (code == ElementCode::Key) {
    blast::stripKey(*this, piece, cell, at);
    blast::resetSpecialIdle(*this, piece, cell);
    return;
  }
  // Unlike the branches around it, a coconut goes on to resolve after leaving its shell.
  if (code == ElementCode::Coconut) {
    // The shell stays on the board when the coconut is gone.
    if (engine::Sprite* shell = level_effects::picture(*this, "Coconut_2.png", at, -3, BoardTag::CoconutShell + cell)) {
      shell->setScale(0.2f);
      shell->runAction(engine::ScaleTo::create(0.3f, 1));
    }
  } else if (code < 0) {
    return setObscaleBow(cell, code);
  } else if (code >= ElementCode::SmallAnchor && code <= ElementCode::BigPartLast && bears.bearCount >= 1) {
    return MonsterSpecialHit(cell);
  } else if (code == ElementCode::ColorBall) {
    const bool activated = piece->getActionByTag(ActionTag::SpecialIdle) != nullptr;
    // A sleeping ball wakes only when chained, and that uses up the blast. An awake one is
    // resolved only when chained again and past its start sequence.
    if (!activated) {
      if (chained) blast::activateColourBall(*this, piece, cell, at);
      return;
    }
    if (!chained || piece->getActionByTag(ActionTag::BallStart)) return;
  }
  blast::resolve(b);
}
