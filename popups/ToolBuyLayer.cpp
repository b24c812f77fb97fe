#include "popups/ToolBuyLayer.h"

#include "app/GlobalData.h"
#include "play/BlastPlayingScene.h"

bool ToolBuyLayer::init() {
  if (!engine::Layer::init()) return false;
  buyType = GlobalData::instance().getBuyType();
  coinCount = GlobalData::instance().getTotalCoin();
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void ToolBuyLayer::BuyOverRemoveItself(engine::Node*) {
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->BuyOverContinuePlayGame(3 * packChosen);
  removeFromParent();
}

void ToolBuyLayer::NoCoinRemoveItself(engine::Node*) {
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->NoCoinContinuePlayGame();
  removeFromParent();
}

void ToolBuyLayer::RemoveItself(engine::Node*) {
  if (auto* level = dynamic_cast<BlastPlayingScene*>(getParent())) level->ContinuePlayGame();
  removeFromParent();
}
