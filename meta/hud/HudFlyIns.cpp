// The heads-up display's reward fly-ins: coins that fly to the coin counter
// and are credited one by one as they land, boosters that fly into the
// booster panel, and the gift pack that chains both.

#include <climits>

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/CoinFlyIn.h"
#include "meta/flyins/RewardFlights.h"

namespace {

// The map's coins: from the middle of the screen to the coin counter, the
// jumps varied by rand() mod 4; coins worth less than 10 drawn smaller.
constexpr engine::Vec2 kCoinCounter{ChooseLevelUpShow::CoinCounterX, ChooseLevelUpShow::CoinCounterY};
const CoinFlyIn kMapCoins{0.15f, 4, 200, 30, 0.8f, 0.1f, kCoinCounter, 0.3f, 10, 0.3f, INT_MAX, 0.4f, 0.4f};
constexpr int kBoosterZ = 2;
constexpr float kGiftBoosterInterval = 0.8f;
// The gift pack: 13 coins of 100, then three of each booster.
constexpr int kGiftCoinValue = 100;
constexpr int kGiftCoins = 1300;
constexpr int kGiftBoosterCount = 3;
// Coins worth this are video rewards and start no booster chain.
constexpr int kVideoCoinValue = 2;

void playSound(const char* file) { MusicPlayManager::instance().PlaySoundEffect(file); }

}  // namespace

void ChooseLevelUpShow::SetCoinFlyNum(int value, int total) {
  // A remainder smaller than one coin's worth is not paid; a worth below 1 pays nothing.
  coinsLanded = 0;
  coinsExpected = value >= 1 ? total / value : 0;
  if (coinsExpected < 1) return;
  coinsFlying += kMapCoins.start(this, value, total, 0, [this](engine::Node* coin) { CoinFlyOverCall(coin); });
}

void ChooseLevelUpShow::CoinFlyOverCall(engine::Node* coin) {
  if (coinsFlying > 0) --coinsFlying;
  coinsLanded += 1;
  const int value = coin->getTag();
  if (coinsLanded >= coinsExpected) {
    CoinFlyIn::stopSound(this);
    if (value != kVideoCoinValue && coinsExpected >= 4) {
      // The gift pack's boosters: lollipops now, the other two 0.8 s apart.
      coinsLanded = 1;
      coinsExpected = kGiftBoosterCount;
      SetToolNewNum(BoosterType::Lollipop, kGiftBoosterCount);
      coinsLanded = 2;
      schedule(
          "ToolNumCall", [this](float dt) { ToolNumCall(dt); }, kGiftBoosterInterval);
    }
  }
  GlobalData::instance().setTotalCoin(value);
  coin->removeFromParent();
  SetCoinNewNum();
}

void ChooseLevelUpShow::ToolNumCall(float) {
  if (coinsLanded > BoosterType::Count) {
    unschedule("ToolNumCall");
    return;
  }
  SetToolNewNum(coinsLanded, kGiftBoosterCount);
  coinsLanded += 1;
}

void ChooseLevelUpShow::SetToolNewNum(int kind, int count) {
  if (!reward_flights::boosterRewardPicture(kind)) return;  // no such booster: nothing flies
  playSound("Music/GetReward.mp3");
  if (!boosterPanel) boosterPanel = ToolNumShowLayer::riseOn(this, kBoosterZ);
  reward_flights::BoosterFlight flight;
  flight.kind = kind;
  flight.count = count;
  const float x = static_cast<float>(80 + 80 * kind);
  flight.start = {x, 320};
  flight.middle = {x, 500};
  // Where the panel's slot will be once the panel has come to rest at the origin.
  flight.end = ToolNumShowLayer::GetTheToolPosition(kind);
  if (reward_flights::launchBooster(this, kBoosterZ, flight,
                                    [this](engine::Node* picture) { ToolFlyOverCall(picture); }))
    ++boostersFlying;
}

void ChooseLevelUpShow::ToolFlyOverCall(engine::Node* picture) {
  if (boostersFlying > 0) --boostersFlying;
  playSound("Music/TargetShow.mp3");
  const int tag = picture->getTag();
  const int kind = reward_flights::kindOfBoosterTag(tag);
  const int count = reward_flights::countOfBoosterTag(tag);
  picture->removeFromParent();
  GlobalData& data = GlobalData::instance();
  data.setToolNum(kind, data.getToolNum(kind) + count);
  if (!boosterPanel) return;
  boosterPanel->UpdateToolUsedNum(kind, 0);
  // The reorders land last: the panel goes after them.
  if (kind >= BoosterType::Reorder) boosterPanel->sinkAway(1, [this](engine::Node* panel) { ToolLayerRemoveIt(panel); });
}

void ChooseLevelUpShow::ToolLayerRemoveIt(engine::Node* panel) {
  if (boosterPanel.get() == panel) boosterPanel.reset();
  panel->removeFromParent();
}

void ChooseLevelUpShow::GiftRewardsCallBack() {
  if (superDealButton) superDealButton->setVisible(false);
  // The gift pack is given once: the button stays away on later visits too.
  GlobalData::instance().setGiftPackShow(0);
  giftPackFlag = 0;
  SetCoinFlyNum(kGiftCoinValue, kGiftCoins);
}

void ChooseLevelUpShow::RewardCoinContinueGame(int n) {
  SetCoinFlyNum(kVideoCoinValue, n * GlobalData::instance().getDoubleCoin());
  CheckTheWatchButton(0);
}

bool ChooseLevelUpShow::IsPayingOut() const {
  return getChildByTag(PopupTag) || coinsFlying > 0 || boostersFlying > 0 || isScheduled("ToolNumCall");
}
