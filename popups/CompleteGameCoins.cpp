// The result popup's bonus video and its coin fly-in.

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/VideoAd.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/media/armature/Armature.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/WatchVideoDoubleLayer.h"
#include "popups/CompleteGameLayer.h"

namespace {

// Also the amount onExit credits if the popup goes before the player has answered the offer.
constexpr int kBonusCoins = 10;
constexpr int kChildPopupTag = 800;
constexpr float kVideoPollSeconds = 0.3f;
constexpr float kCoinSoundSeconds = 0.3f;
constexpr engine::Vec2 kCoinLandsAt{240, 340};

// Coins worth more are drawn larger: 1 to 9 at 0.3, 10 to 99 at 0.4, and 100 or more at 0.5.
float coinScale(int perCoin) { return perCoin < 10 ? 0.3f : perCoin < 100 ? 0.4f : 0.5f; }

}  // namespace

void CompleteGameLayer::GetFreeCoinToolCall(engine::Node* sender) {
  // One video per button: a second press while it shrinks starts no other.
  if (bonusButton) {
    if (!bonusButton->isEnabled()) return;
    bonusButton->setEnabled(false);
  }
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // The video waits for the end of the 0.3 s shrink. With neither a sender nor a bonus button
  // there is nothing to shrink, so it starts directly.
  engine::Node* button = sender ? sender : bonusButton;
  if (!button) {
    ShowVideoAD();
    return;
  }
  button->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 0), engine::CallFunc::create([this] { ShowVideoAD(); })));
}

void CompleteGameLayer::ShowVideoAD() {
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  GlobalData::instance().SetRelifeFlag(false);
  // CheckTheRewardNum answers each poll, and its true ends the polling.
  AdProtocol::PollVideoPlayStatus(this, "CheckTheRewardNum", kVideoPollSeconds,
                                  [this](int status) { return CheckTheRewardNum(status); });
}

// Only a watched video counts. A video closed without reward keeps the poll
// running until the popup goes, so a late "watched" still pays.
bool CompleteGameLayer::CheckTheRewardNum(int videoPlayStatus) {
  if (videoPlayStatus != VideoPlayStatus::Watched) return false;
  // Zero arms SetNewCoinNum for one offer; that method puts the state back to -1, so running it
  // again without a new watched video opens nothing.
  doubleOfferState = 0;
  scheduleOnce(
      "SetNewCoinNum", [this](float dt) { SetNewCoinNum(dt); }, 0.01f);
  return true;
}

void CompleteGameLayer::SetNewCoinNum(float) {
  if (doubleOfferState == 0) {
    GlobalData& data = GlobalData::instance();
    data.setDoubleType(DoubleType::Coins);
    // SingleCoinsCallBack and DoubleCoinsCallBack read this amount back when the player has
    // chosen.
    data.setDoubleCoin(kBonusCoins);
    data.setWindowType(WindowType::ResultBonusVideo);
    if (WatchVideoDoubleLayer* offer = WatchVideoDoubleLayer::create()) {
      offer->setPosition(0, 0);
      addChild(offer, 4, kChildPopupTag);
      // From here until one of the two callbacks clears it, the bonus is owed, and onExit pays it
      // if the popup leaves first.
      bonusToCollect = kBonusCoins;
    }
  }
  doubleOfferState = -1;
}

void CompleteGameLayer::SingleCoinsCallBack() {
  // Cleared because SetCoinFlyNum moves the same amount into coinsInFlight; onExit adds the two
  // and would otherwise pay it twice.
  bonusToCollect = 0;
  SetCoinFlyNum(1, GlobalData::instance().getDoubleCoin());
}

// As many coins fly as when collecting, each worth twice as much.
void CompleteGameLayer::DoubleCoinsCallBack() {
  bonusToCollect = 0;
  // With a stored amount of 10 this is 20 in coins of 2, so ten coins fly, just as the single case
  // flies ten coins of 1.
  SetCoinFlyNum(2, 2 * GlobalData::instance().getDoubleCoin());
}

void CompleteGameLayer::SetCoinFlyNum(int perCoin, int total) {
  // A worth of zero gives no coins instead of a division by zero.
  const int count = perCoin == 0 ? 0 : total / perCoin;
  coinsLanded = 0;
  coinsExpected = count;
  for (int i = 0; i < count; ++i) {
    const int r1 = engine::rand();
    // A coin whose animation is missing still flies, unseen, and pays on landing.
    engine::Node* coin = engine::Armature::create("CoinGetAni");
    if (auto* armature = dynamic_cast<engine::Armature*>(coin)) armature->getAnimation()->playByIndex(0);
    if (!coin) coin = engine::Node::create();
    if (!coin) continue;
    coin->setPosition(210.0f + 20.0f * static_cast<float>(r1 % 4), 360);
    coin->setScale(coinScale(perCoin));
    addChild(coin, 3);
    // The tag carries the coin's worth to CoinFlyOverCall, which pays exactly that.
    coin->setTag(perCoin);
    // Counted at launch, not at landing, so that onExit can credit coins still in the air.
    coinsInFlight += perCoin;

    // k runs from 0 to 4, so the jumps range from 0.8 s and 200 high to 1.2 s and 320 high. The
    // jump has no offset: it comes back to its start, and the short move then carries the coin to
    // the landing point.
    const int k = engine::rand() % 5;
    auto* jump =
        engine::JumpBy::create(0.8f + 0.1f * static_cast<float>(k), {0, 0}, 200.0f + 30.0f * static_cast<float>(k), 1);
    auto* land = engine::MoveTo::create(0.1f, kCoinLandsAt);
    auto* landed = engine::CallFuncN::create([this](engine::Node* node) { CoinFlyOverCall(node); });
    // The first coin starts without a delay and brings the repeating sound with it; the others
    // follow 0.15 s apart, the tenth after 1.35 s.
    if (i == 0) {
      coin->runAction(engine::Sequence::create(jump, land, landed));
      CoinSoundCall(0);
      schedule(
          "CoinSoundCall", [this](float dt) { CoinSoundCall(dt); }, kCoinSoundSeconds);
    } else {
      coin->runAction(
          engine::Sequence::create(engine::DelayTime::create(0.15f * static_cast<float>(i)), jump, land, landed));
    }
  }
}

void CompleteGameLayer::CoinSoundCall(float) { MusicPlayManager::instance().PlaySoundEffect("Music/GetCoin.mp3"); }

void CompleteGameLayer::CoinFlyOverCall(engine::Node* coin) {
  ++coinsLanded;
  // The landing count, not the amount paid, stops the sound that the first coin started.
  if (coinsLanded >= coinsExpected) unschedule("CoinSoundCall");
  if (!coin) return;
  // The worth leaves coinsInFlight in the same call that pays it, so onExit cannot credit this
  // coin again. The tag is read before the node is removed.
  coinsInFlight -= coin->getTag();
  GlobalData::instance().setTotalCoin(coin->getTag());
  coin->removeFromParent();
  SetCoinNewNum();
}
