/*
 * Puts the game's bookkeeping around the advertisement calls of PlatformBridge. Both starters move
 * the splash-time record into the future before the advertisement opens, and the poll then reports
 * a video's status to the screen.
 */
#include "app/AdProtocol.h"

#include <cstdint>
#include <string>

#include "app/GlobalData.h"
#include "app/PlatformBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Node.h"

namespace {
std::uint32_t secondsFromNow(int seconds) { return static_cast<std::uint32_t>(engine::unixTime() + seconds); }
}  // namespace

void AdProtocol::StartRewardedVideo(int placement) {
  GlobalData& data = GlobalData::instance();
  // GameApplication measures from this record on return: back after 12 s, the difference is 12 -
  // 30 = -18, below its hold of 10, so no app-open advertisement follows.
  data.setSplashTimeRecord(secondsFromNow(RewardedVideoSplashSeconds));
  data.setDailyLevelQuest(GlobalData::VideosStartedQuest, data.getDailyLevelQuest(GlobalData::VideosStartedQuest) + 1);
  PlatformBridge::PlayVideoAD(placement);
}

void AdProtocol::PollVideoPlayStatus(engine::Node* screen, std::string_view timer, float interval,
                                     std::function<bool(int status)> onStatus) {
  if (!screen || !onStatus) return;
  // The name is copied into a string because the string_view may not outlive this call. The raw
  // screen pointer relies on the timer ending with its screen.
  screen->schedule(
      timer,
      [screen, name = std::string(timer), onStatus = std::move(onStatus)](float) {
        if (onStatus(PlatformBridge::GetVideoADPlayStatus())) screen->unschedule(name);
      },
      interval);
}

bool AdProtocol::ShowInterstitial(int a, int b, int c) {
  GlobalData& data = GlobalData::instance();
  if (data.getAdShow() < AdShow::On) return false;
  data.setSplashTimeRecord(secondsFromNow(InterstitialSplashSeconds));
  PlatformBridge::GoogleShowInterstitial2(a, b, c);
  return true;
}
