/*
 * Turns C++ calls into static Java calls through two helpers, callVoid() and callInt(), which look
 * the method up and then invoke it. Each wrapper only supplies the name, the signature and any int
 * arguments. Name and signature must both match the Java declaration, because the lookup uses the
 * two together.
 */
#include "app/PlatformBridge.h"

#include <vector>

#include "engine/platform/JavaBridge.h"

void PlatformBridge::callVoid(std::string_view method, std::string_view signature,
                              std::initializer_list<int> arguments) {
  engine::JavaBridge& java = engine::javaBridge();
  auto found = java.findStaticMethod(JavaClass, method, signature);
  // The caller gets no sign that the call was dropped; HasMethod() can tell beforehand.
  if (!found) return;
  java.callStaticVoidMethod(*found, std::vector<int>(arguments));
}

int PlatformBridge::callInt(std::string_view method, std::string_view signature) {
  engine::JavaBridge& java = engine::javaBridge();
  auto found = java.findStaticMethod(JavaClass, method, signature);
  // This 0 looks the same as a 0 answered by Java, so a caller that must tell them apart needs
  // HasMethod().
  if (!found) return NotReady;
  return java.callStaticIntMethod(*found, {});
}

// Performs the lookup alone, without running the Java method.
bool PlatformBridge::HasMethod(std::string_view method, std::string_view signature) {
  return engine::javaBridge().findStaticMethod(JavaClass, method, signature).has_value();
}

int PlatformBridge::GetVideoADStatus() { return callInt("GetVideoADStatus", "()I"); }
void PlatformBridge::PlayVideoAD(int placement) { callVoid("PlayVideoAD", "(I)V", {placement}); }
// PlayVideoAD() returns nothing, so the outcome of a video is learned by polling this.
int PlatformBridge::GetVideoADPlayStatus() { return callInt("GetVideoADPlayStatus", "()I"); }
int PlatformBridge::GetGiftADStatus() { return callInt("GetGiftADStatus", "()I"); }
void PlatformBridge::PlayGiftAD() { callVoid("PlayGiftAD", "()V", {}); }

void PlatformBridge::GoogleLoadAds() { callVoid("GoogleLoadAds", "()V", {}); }
void PlatformBridge::GoogleLoadInterAds() { callVoid("GoogleLoadInterAds", "()V", {}); }
// The values reach Java by position, and as all are ints, a swapped pair would still compile.
void PlatformBridge::GoogleShowInterstitial2(int a, int b, int c) {
  callVoid("GoogleShowInterstitial2", "(III)V", {a, b, c});
}
void PlatformBridge::GoogleShowStartBanner(int launchCount) {
  callVoid("GoogleShowStartBanner", "(I)V", {launchCount});
}
void PlatformBridge::GoogleShowBanner() { callVoid("GoogleShowBanner", "()V", {}); }
void PlatformBridge::GoogleRemoveBanner() { callVoid("GoogleRemoveBanner", "()V", {}); }
void PlatformBridge::GoogleRemoveAd() { callVoid("GoogleRemoveAd", "()V", {}); }
void PlatformBridge::GoogleHideNative() { callVoid("GoogleHideNative", "()V", {}); }
int PlatformBridge::GoogleHasNative() { return callInt("GoogleHasNative", "()I"); }
void PlatformBridge::GoogleShowNative(int a, int b, int c, int d) {
  callVoid("GoogleShowNative", "(IIII)V", {a, b, c, d});
}
void PlatformBridge::GoogleClickIcon() { callVoid("GoogleClickIcon", "()V", {}); }
void PlatformBridge::ShowOfferAD() { callVoid("ShowOfferAD", "()V", {}); }

void PlatformBridge::SetShowSplash(int value) { callVoid("SetShowSplash", "(I)V", {value}); }
void PlatformBridge::UmengLevelCount(int first, int second) { callVoid("UmengLevelCount", "(II)V", {first, second}); }
void PlatformBridge::GoogleLogin() { callVoid("GoogleLogin", "()V", {}); }
// GoogleLogin() reports no result itself; the sign-in state is asked for here.
int PlatformBridge::GoogleLoginStatus() { return callInt("GoogleLoginStatus", "()I"); }
void PlatformBridge::GoogleLike() { callVoid("GoogleLike", "()V", {}); }
void PlatformBridge::GoogleShare() { callVoid("GoogleShare", "()V", {}); }
void PlatformBridge::GoogleToFaceBook() { callVoid("GoogleToFaceBook", "()V", {}); }
void PlatformBridge::GoogleLB() { callVoid("GoogleLB", "()V", {}); }
void PlatformBridge::GoogleExitGame() { callVoid("GoogleExitGame", "()V", {}); }
void PlatformBridge::RestartApp() { callVoid("RestartApp", "()V", {}); }
