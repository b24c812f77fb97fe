#include "popups/BeginLevelLayer.h"

#include "engine/core/Actions.h"
#include "play/BlastPlayingScene.h"

bool BeginLevelLayer::init() {
  if (!engine::Layer::init()) return false;
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void BeginLevelLayer::SpecialToolCallBack(engine::Node*) {
  if (closing) return;
  closing = true;
  runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 600}),
                                     engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

void BeginLevelLayer::RemoveItself(engine::Node* node) {
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->ShowTargetLayer(0);
  if (node) node->removeFromParent();
}
