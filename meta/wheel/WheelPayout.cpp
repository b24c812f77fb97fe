// The lucky wheel's payouts: prize coins that fly to the coin counter and are
// credited as they land, booster pictures that fly into a booster panel, and
// the 10-spin gift that chains five coins of 10, a lollipop and a reorder.

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "meta/CoinFlyIn.h"
#include "meta/LuckyWheelLayer.h"
#include "meta/flyins/RewardFlights.h"

namespace {

// The wheel's coins: from the middle of the screen up to the top left, the
// jumps varied by rand() mod 5; the smaller the worth, the smaller the coin.
const CoinFlyIn kWheelCoins{0.15f, 5, 200, 30, 0.8f, 0.1f, {90, 780}, 0.3f, 10, 0.2f, 100, 0.4f, 0.6f};
constexpr int kPanelZ = 2;
constexpr float kGiftBoosterInterval = 0.8f;
// The gift's coins: five worth 10.
constexpr int kGiftCoinValue = 10;
constexpr int kGiftCoins = 5;
// While the gift's two boosters are under way the payout expects this many.
constexpr int kGiftBoosterSteps = 2;

void playSound(const char* file) { MusicPlayManager::instance().PlaySoundEffect(file); }

}  // namespace

void LuckyWheelLayer::SetCoinFlyNumCall(int value, int total) {
  coinsLanded = 0;
  coinsExpected = value > 0 ? total / value : 0;
  if (coinsExpected < 1) return;
  kWheelCoins.start(this, value, total, 0, [this](engine::Node* coin) { CoinFlyOverCall(coin); });
}

void LuckyWheelLayer::CoinFlyOverCall(engine::Node* coin) {
  coinsLanded += 1;
  const int value = coin->getTag();
  if (coinsLanded >= coinsExpected) {
    CoinFlyIn::stopSound(this);
    if (value == kGiftCoinValue && coinsExpected == kGiftCoins) {
      // The gift's boosters: the lollipop now, the reorder 0.8 s later.
      coinsLanded = 1;
      coinsExpected = kGiftBoosterSteps;
      SetToolNewNumCall(BoosterType::Lollipop, 1);
      coinsLanded = 2;
      schedule("ToolNumCall", [this](float dt) { ToolNumCall(dt); }, kGiftBoosterInterval);
    } else {
      coinsLanded = coinsExpected = 0;
    }
  }
  GlobalData::instance().setTotalCoin(value);
  coin->removeFromParent();
  SetCoinNewNum();
}

void LuckyWheelLayer::ToolNumCall(float) {
  if (coinsLanded > coinsExpected) {
    unschedule("ToolNumCall");
    return;
  }
  if (coinsLanded == 1) SetToolNewNumCall(BoosterType::Lollipop, 1);
  if (coinsLanded == 2) SetToolNewNumCall(BoosterType::Reorder, 1);
  coinsLanded += 1;
}

void LuckyWheelLayer::SetToolNewNumCall(int type, int count) {
  if (!reward_flights::boosterRewardPicture(type)) return;  // no such booster: nothing flies
  playSound("Music/GetReward.mp3");
  if (!boosterPanel) boosterPanel = ToolNumShowLayer::riseOn(this, kPanelZ);
  reward_flights::BoosterFlight flight;
  flight.kind = type;
  flight.count = count;
  flight.start = {240, 320};
  flight.middle = {240, 500};
  flight.middleWait = 1;
  flight.end = ToolNumShowLayer::GetTheToolPosition(type);
  reward_flights::launchBooster(this, kPanelZ, flight, [this](engine::Node* picture) { ToolFlyOverCall(picture); });
}

void LuckyWheelLayer::ToolFlyOverCall(engine::Node* picture) {
  playSound("Music/TargetShow.mp3");
  const int tag = picture->getTag();
  const int type = reward_flights::kindOfBoosterTag(tag);
  const int count = reward_flights::countOfBoosterTag(tag);
  picture->removeFromParent();
  GlobalData& data = GlobalData::instance();
  data.setToolNum(type, data.getToolNum(type) + count);
  if (!boosterPanel) return;
  boosterPanel->UpdateToolUsedNum(type, 0);
  const bool giftDone = coinsExpected == kGiftBoosterSteps && coinsLanded >= 3 && type == BoosterType::Reorder;
  if (coinsExpected != 0 && !giftDone) return;
  boosterPanel->sinkAway(0.8f, [this](engine::Node* panel) { ToolLayerRemoveIt(panel); });
  coinsLanded = coinsExpected = 0;
}

void LuckyWheelLayer::ToolLayerRemoveIt(engine::Node* panel) {
  if (boosterPanel.get() == panel) boosterPanel.reset();
  panel->removeFromParent();
}
