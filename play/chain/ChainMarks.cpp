/*
 * Dresses a piece as it joins the chain, undresses it as it leaves, and moves or removes the red
 * circle. markChained reads the chain's ChainType, which must be set by then, and writes
 * LineComboState, so it should run once per joining piece. unchain leaves that state alone;
 * stateWithoutMarksOf works out the new one for whoever takes the piece out. Pictures and state
 * steps come from chain_rules, and slots n count from 0.
 */
#include "play/chain/ChainMarks.h"

#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "play/BlastPlayingScene.h"
#include "play/board/BoardTags.h"
#include "play/board/PieceMarks.h"
#include "play/chain/ChainRules.h"

namespace chain_marks {

namespace {

void flash(BlastPlayingScene& scene, engine::Vec2 at) {
  engine::Sprite* light = engine::Sprite::create("Select_Light.png");
  if (!light) return;
  light->setPosition(at);
  light->setScale(0.5f);
  scene.addChild(light, 2);
  light->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 1), engine::CallFuncN::create([&scene](engine::Node* node) { scene.RemoveItself(node); })));
}

void pulse(engine::Node* piece) {
  // A second pulse would run beside the first and fight over the scale; the tag is also how
  // unchain finds the pulse to stop.
  if (piece->getActionByTag(ActionTag::ChainPulse)) return;
  auto* beat = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 1.15f, 1.05f), engine::ScaleTo::create(0.5f, 1.05f, 1.05f),
      engine::ScaleTo::create(0.5f, 1.05f, 1.15f), engine::ScaleTo::create(0.5f, 1.05f, 1.05f)));
  beat->setTag(ActionTag::ChainPulse);
  piece->runAction(beat);
}

void light(BlastPlayingScene& scene, engine::Node* piece, int cell, int n) {
  // The colour comes from the fruit map's code, the picture ranges from the board cell's code; a
  // piece the map does not know counts as code 0.
  const FruitData* data = scene.board.fruitMap.find(dynamic_cast<engine::Sprite*>(piece));
  const int code = data ? data->code : 0;
  chain_rules::PieceLook look;
  look.bee = piece->getOpacity() == PieceOpacity::BeeFruit;
  look.colour = chain_rules::chainColour(code);
  look.bombMark = piece->getChildByTag(PieceTag::BombNumber) != nullptr;
  look.cellCode = scene.board.boardCells[cell].code;
  look.chainType = scene.chain.ChainType;
  const chain_rules::ChainLight pictures = chain_rules::lightOf(look);
  if (pictures.pest) piece->removeChildByTag(PieceTag::PestWings);
  engine::Sprite* highlight = piece_marks::addCentred(piece, pictures.highlight, PieceTag::Highlight, 1);
  // From the 7th piece the light glows red: behind it at first, in front from the 10th.
  if (!highlight || n < 6) return;
  // The glow hangs on the highlight, so it goes when unchain removes that. Slot 8 draws it at -2,
  // slot 9 at 1 with opacity 160, and slot 11 no longer dims it.
  engine::Sprite* glow = piece_marks::addCentred(highlight, pictures.red, -1, n <= 8 ? -2 : 1);
  if (glow && (n == 9 || n == 10)) glow->setOpacity(160);
}

void turnMark(engine::Node* mark) {
  if (mark && mark->getRotation() != 90) mark->runAction(engine::RotateTo::create(0.3f, 90));
}

void marksJoin(BlastPlayingScene& scene, engine::Node* piece) {
  int& state = scene.chain.LineComboState;
  // A piece with both marks makes a cross by itself: from -2 the horizontal mark gives 0, then the
  // vertical one gives 2, and neither turns.
  for (bool vertical : {false, true}) {
    engine::Node* mark = piece->getChildByTag(vertical ? PieceTag::VerticalLine : PieceTag::HorizontalLine);
    if (!mark) continue;
    const chain_rules::MarkJoined joined = chain_rules::markJoins(state, vertical);
    state = joined.state;
    if (joined.turn) turnMark(mark);
  }
}

engine::Sprite* newSpin(BlastPlayingScene& scene, engine::Vec2 at, bool appending) {
  engine::Sprite* spin = engine::Sprite::create("Red_Rotate.png");
  if (!spin) return nullptr;
  spin->setScale(0.4f);
  spin->setPosition(at);
  scene.addChild(spin, -3);
  spin->runAction(engine::RepeatForever::create(appending ? engine::RotateBy::create(0.6f, -180)
                                                          : engine::RotateBy::create(1.0f, 180)));
  if (appending) MusicPlayManager::instance().PlaySoundEffect("Music/Red_Select.mp3");
  return spin;
}

}  // namespace

void markChained(BlastPlayingScene& scene, engine::Node* piece, int cell, int n) {
  flash(scene, piece->getPosition());
  pulse(piece);
  // The k-th piece plays tone k - 1; the 13th starts over.
  MusicPlayManager::instance().PlayFruitLineEffect(n % 12);
  light(scene, piece, cell, n);
  marksJoin(scene, piece);
}

void unchain(engine::Node* piece) {
  // The endless pulse must stop first, or it would keep setting the scale against the shrink to 1.
  piece->stopActionByTag(ActionTag::ChainPulse);
  piece->runAction(engine::ScaleTo::create(0.2f, 1));
  piece->removeChildByTag(PieceTag::Highlight);
  piece->removeChildByTag(PieceTag::HorizontalRing);
  piece->removeChildByTag(PieceTag::VerticalRing);
}

// Returns the new state without storing it. A piece with both marks takes a cross apart in two
// steps: 2 to 1, then 1 to -1.
int stateWithoutMarksOf(int state, const engine::Node* piece) {
  if (piece->getChildByTag(PieceTag::HorizontalLine)) state = chain_rules::markLeaves(state, false);
  if (piece->getChildByTag(PieceTag::VerticalLine)) state = chain_rules::markLeaves(state, true);
  return state;
}

void removeRedCircle(BlastPlayingScene& scene) {
  ChainFields& chain = scene.chain;
  if (chain.redCircleSprite) chain.redCircleSprite->removeFromParent();
  if (chain.redCircleSpin) chain.redCircleSpin->removeFromParent();
  chain.redCircleSprite = nullptr;
  chain.redCircleSpin = nullptr;
  chain.redCircleIndex = -1;
}

void moveRedCircle(BlastPlayingScene& scene, engine::Vec2 at, bool appending) {
  ChainFields& chain = scene.chain;
  if (!chain.redCircleSprite) return;
  // A spin already there is just moved: it keeps its direction and speed and plays no sound,
  // whatever appending says.
  if (chain.redCircleSpin)
    chain.redCircleSpin->setPosition(at);
  else
    chain.redCircleSpin = newSpin(scene, at, appending);
  chain.redCircleSprite->setPosition(at);
}

}  // namespace chain_marks
