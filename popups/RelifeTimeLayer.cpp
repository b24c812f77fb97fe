#include "popups/RelifeTimeLayer.h"

#include "engine/core/Actions.h"
#include "play/BlastPlayingScene.h"

bool RelifeTimeLayer::init() {
  if (!engine::Layer::init()) return false;
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void RelifeTimeLayer::ReturnToolCallBack(engine::Node*) {
  runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 800}),
                                     engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

void RelifeTimeLayer::ContinueRemoveItself(engine::Node* node) {
  auto* level = dynamic_cast<BlastPlayingScene*>(getParent());
  if (!reported && level) level->ContinueGameStart(grantMoves);
  reported = true;
  if (node) node->removeFromParent();
}

void RelifeTimeLayer::RemoveItself(engine::Node* node) {
  auto* level = dynamic_cast<BlastPlayingScene*>(getParent());
  if (!reported && level) level->LevelFailShow(0);
  reported = true;
  if (node) node->removeFromParent();
}
