#pragma once

#include <initializer_list>
#include <string_view>

// The single entry to the static methods of the app's Java class. One
// operation per Java method, named as the method, with the method's fixed
// signature. Each call looks the method up first: when the lookup fails a void
// method does nothing and an int query answers 0, which every caller reads as
// "not ready" (no video, no gift video, not signed in, still playing).
// Game thread only; nothing is queued or retried.
class PlatformBridge {
 public:
  static constexpr const char* JavaClass = "com/quenvo/gumbloom/Gumbloom_NewSdk";
  // What an int query answers when its method cannot be found.
  static constexpr int NotReady = 0;

  // ---- rewarded videos
  static int GetVideoADStatus();                  // "()I": 1 when a video is ready
  static void PlayVideoAD(int placement);         // "(I)V": a VideoAdPlacement
  static int GetVideoADPlayStatus();              // "()I": a VideoPlayStatus
  // ---- the pre-level gift video
  static int GetGiftADStatus();                   // "()I": 1 when available
  static void PlayGiftAD();                       // "()V"
  // ---- advertisements
  static void GoogleLoadAds();                    // "()V"
  static void GoogleLoadInterAds();               // "()V"
  static void GoogleShowInterstitial2(int a, int b, int c);  // "(III)V"
  static void GoogleShowStartBanner(int launchCount);         // "(I)V"
  static void GoogleShowBanner();                 // "()V"
  static void GoogleRemoveBanner();               // "()V"
  static void GoogleRemoveAd();                   // "()V"
  static void GoogleHideNative();                 // "()V"
  static int GoogleHasNative();                   // "()I"
  static void GoogleShowNative(int a, int b, int c, int d);  // "(IIII)V"
  static void GoogleClickIcon();                  // "()V"
  static void ShowOfferAD();                      // "()V"
  // ---- splash screen, analytics, pages, sign-in, leaving
  static void SetShowSplash(int value);           // "(I)V"
  static void UmengLevelCount(int first, int second);  // "(II)V"
  static void GoogleLogin();                      // "()V"
  static int GoogleLoginStatus();                 // "()I": 1 when signed in
  static void GoogleLike();                       // "()V"
  static void GoogleShare();                      // "()V"
  static void GoogleToFaceBook();                 // "()V"
  static void GoogleLB();                         // "()V"
  static void GoogleExitGame();                   // "()V"
  static void RestartApp();                       // "()V"

  // Whether the Java part has the method, for the callers that act on an
  // answer having been given at all.
  static bool HasMethod(std::string_view method, std::string_view signature);

 private:
  static void callVoid(std::string_view method, std::string_view signature, std::initializer_list<int> arguments);
  static int callInt(std::string_view method, std::string_view signature);
};
