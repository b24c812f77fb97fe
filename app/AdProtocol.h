#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Node;
}

// The steps every screen takes around a rewarded video and an interstitial
// advertisement, over PlatformBridge. Rewarded videos do not depend on the
// advertisement switch; interstitials do.
class AdProtocol {
 public:
  // The splash-time record is set this far ahead, so that the return from the
  // advertisement does not bring the app-open advertisement.
  static constexpr int RewardedVideoSplashSeconds = 30;
  static constexpr int InterstitialSplashSeconds = 15;

  // The splash-time record to now + 30 s, one more video on the quest counter
  // that counts them, then "PlayVideoAD" with the VideoAdPlacement.
  static void StartRewardedVideo(int placement);

  // Asks "GetVideoADPlayStatus" from a repeating timer named `timer` on
  // `screen`, every `interval` seconds, and hands each answer to `onStatus`,
  // which returns true to stop the poll. The poll goes on when the method is
  // missing (it answers 0), and it ends with the screen's timers.
  static void PollVideoPlayStatus(engine::Node* screen, std::string_view timer, float interval,
                                  std::function<bool(int status)> onStatus);

  // While advertisements are on: the splash-time record to now + 15 s, then
  // "GoogleShowInterstitial2" with the three ints. False when they are off.
  static bool ShowInterstitial(int a, int b, int c);
};
