#include "app/GlobalData.h"
#include "engine/media/widgets/Menu.h"
#include "meta/ShopLayerTable.h"
#include "play/BlastPlayingScene.h"

// The pause popup and the booster purchase give play back here.
void BlastPlayingScene::ContinuePlayGame() {
  // A win or a loss under way keeps the finger, the buttons and its own state as they are.
  if (end.endHandled != 0 || end.levelOver != 0) return;
  setTouchEnabled(true);
  if (level.controlMenu) level.controlMenu->setEnabled(true);
}

void BlastPlayingScene::BuyOverContinuePlayGame(int bought) {
  GlobalData& data = GlobalData::instance();
  const int booster = data.getBuyType();
  if (booster >= 1 && booster <= 3 && bought > 0) {
    // Paid for, so kept at once: the fly-in only shows them arriving.
    data.setToolNum(booster, data.getToolNum(booster) + bought);
    if (boosters.boosterCounts[booster] != -1) boosters.boosterCounts[booster] = data.getToolNum(booster);
    SetToolNewNum(booster, bought);
  }
  ContinuePlayGame();
}

void BlastPlayingScene::NoCoinContinuePlayGame() {
  setTouchEnabled(false);
  GlobalData::instance().setWindowType(WindowType::MapAdFreeOrLevelStore);
  if (ShopLayerTable* store = ShopLayerTable::create()) {
    store->setPosition(0, 0);
    addChild(store, 4);
  }
}
