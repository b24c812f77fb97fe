#include "app/GlobalData.h"
#include "engine/media/widgets/Menu.h"
#include "play/BlastPlayingScene.h"
#include "play/boosters/BoosterBar.h"

// The coin store that the level opens for lack of coins calls these.

// The store closes: the purchase it was opened for opens again, else play goes on.
void BlastPlayingScene::GetCoinContinuePlayGame() {
  const int booster = GlobalData::instance().getBuyType();
  if (booster < 1 || booster > 3) {
    ContinuePlayGame();
    return;
  }
  if (level.controlMenu) level.controlMenu->setEnabled(false);
  setTouchEnabled(false);
  booster_bar::openPurchase(*this, booster);
}

void BlastPlayingScene::ToolFreshNumCall() {
  for (int booster = 1; booster <= 3; ++booster) {
    int& count = boosters.boosterCounts[booster];
    // A booster free on this level stays unlimited.
    if (count == -1) continue;
    count = GlobalData::instance().getToolNum(booster);
    if (count > 0) booster_bar::showOwned(*this, booster, 3);
  }
}
