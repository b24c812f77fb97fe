// Coins for a rewarded video on the heads-up display. No button of the map
// starts it; the coins-by-video popup hands over to GetCoinContinuePlayGame.

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "app/VideoAd.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/WatchVideoDoubleLayer.h"

namespace {
constexpr int kVideoCoins = 10;
constexpr int kVideoCoinValue = 2;
constexpr float kPollInterval = 0.5f;
constexpr int kDoublePopupZ = 2;
}  // namespace

void ChooseLevelUpShow::GetCoinButtonCall(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  GlobalData::instance().setWindowType(WindowType::LevelMapHud);
  // As every rewarded video starts: the splash-time record, the quest counter of videos, the video.
  AdProtocol::StartRewardedVideo(VideoAdPlacement::Store);
  schedule(
      "CheckTheRewardNum", [this](float dt) { CheckTheRewardNum(dt); }, kPollInterval);
}

void ChooseLevelUpShow::CheckTheRewardNum(float) {
  const int status = PlatformBridge::GetVideoADPlayStatus();
  if (status == VideoPlayStatus::EndedWithoutReward) {
    unschedule("CheckTheRewardNum");
  } else if (status == VideoPlayStatus::Watched) {
    unschedule("CheckTheRewardNum");
    GetCoinContinuePlayGame();
  }
}

void ChooseLevelUpShow::GetCoinContinuePlayGame() {
  if (PlatformBridge::GetVideoADStatus() == 1) {
    // Another video can double the reward: the collect-or-double popup pays it.
    GlobalData& data = GlobalData::instance();
    data.setDoubleType(DoubleType::Coins);
    data.setDoubleCoin(kVideoCoins);
    data.setWindowType(WindowType::MapAdFreeOrLevelStore);
    if (WatchVideoDoubleLayer* popup = WatchVideoDoubleLayer::create()) {
      popup->setPosition(0, 0);
      addChild(popup, kDoublePopupZ, PopupTag);
    }
    return;
  }
  SetCoinFlyNum(kVideoCoinValue, kVideoCoins);
  CheckTheWatchButton(0);
}

void ChooseLevelUpShow::ClickIconScreen(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  PlatformBridge::GoogleClickIcon();
}

void ChooseLevelUpShow::RemoveItself(engine::Node* node) {
  if (node) node->removeFromParent();
}
