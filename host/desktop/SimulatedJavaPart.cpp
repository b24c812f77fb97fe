/*
 * Answers the game's calls to Java on the desktop, acting out advertisements, sign-in and exit on
 * the clock it is given. findStaticMethod() lets through only the methods in the table; void calls
 * then change the state, int calls report it, and overlay() turns it into strips to draw. Nothing
 * runs on a timer: a strip or a video ends when a later call compares the present time with the
 * stored one.
 */
#include "host/desktop/SimulatedJavaPart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace host {
namespace {

constexpr const char* kTag = "java";

// Every method the game calls, with its signature.
const std::map<std::string, std::string, std::less<>>& methods() {
  // Signatures are in JNI form: "(II)V" takes two ints and returns nothing, "()I" takes nothing
  // and returns an int. The std::less<> comparison lets a string_view be looked up without making
  // a string of it.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"GetVideoADStatus", "()I"},     {"PlayVideoAD", "(I)V"},         {"GetVideoADPlayStatus", "()I"},
      {"GetGiftADStatus", "()I"},      {"PlayGiftAD", "()V"},           {"GoogleLoadAds", "()V"},
      {"GoogleLoadInterAds", "()V"},   {"GoogleShowInterstitial2", "(III)V"}, {"GoogleShowStartBanner", "(I)V"},
      {"GoogleShowBanner", "()V"},     {"GoogleRemoveBanner", "()V"},   {"GoogleRemoveAd", "()V"},
      {"SetShowSplash", "(I)V"},       {"UmengLevelCount", "(II)V"},    {"GoogleLogin", "()V"},
      {"GoogleLoginStatus", "()I"},    {"GoogleLike", "()V"},           {"GoogleShare", "()V"},
      {"GoogleToFaceBook", "()V"},     {"GoogleExitGame", "()V"},       {"GoogleHideNative", "()V"},
  };
  return table;
}

// PlayVideoAD called with 3 becomes "PlayVideoAD(I)V [3]"; without arguments the brackets are left
// out.
std::string describe(const engine::JavaStaticMethod& method, const std::vector<int>& arguments) {
  std::string text = method.name + method.signature;
  if (!arguments.empty()) {
    text += " [";
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + std::to_string(arguments[i]);
    text += "]";
  }
  return text;
}

}  // namespace

SimulatedJavaPart::SimulatedJavaPart(std::function<double()> now, std::function<void()> exitGame)
    : now_(std::move(now)), exitGame_(std::move(exitGame)) {}

std::optional<engine::JavaStaticMethod> SimulatedJavaPart::findStaticMethod(std::string_view className,
                                                                            std::string_view name,
                                                                            std::string_view signature) {
  // The class, the name and the whole signature must match, so a known method asked for with other
  // argument types is refused, as JNI would refuse it.
  auto found = methods().find(name);
  if (className != kClassName || found == methods().end() || found->second != signature) {
    engine::log(engine::LogLevel::Warning, kTag,
                "no method " + std::string(className) + "." + std::string(name) + std::string(signature));
    return std::nullopt;
  }
  return engine::JavaStaticMethod{std::string(className), std::string(name), std::string(signature)};
}

void SimulatedJavaPart::showFor(OverlayStrip::Place place, std::string text) {
  double now = now_();
  // The one place where expired strips are removed, which keeps the list from growing; overlay()
  // is const and only skips them.
  std::erase_if(strips_, [now](const TimedStrip& timed) { return now >= timed.until; });
  strips_.push_back({{place, std::move(text)}, now + kStripSeconds});
}

void SimulatedJavaPart::callStaticVoidMethod(const engine::JavaStaticMethod& method,
                                             const std::vector<int>& arguments) {
  // Logged before the name is looked at, so methods without a branch below, such as
  // UmengLevelCount, still leave a trace.
  engine::log(engine::LogLevel::Info, kTag, describe(method, arguments));
  const std::string& name = method.name;
  // An argument the caller left out reads as 0 instead of running past the end of the list.
  auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : 0; };
  if (name == "PlayVideoAD") {
    videoPlaying_ = true;
    // A second call while a video plays starts its time again from here.
    videoStarted_ = now_();
    lastVideoStatus_ = kStillPlaying;
  } else if (name == "PlayGiftAD") {
    showFor(OverlayStrip::Place::Middle, "Gift video");
  } else if (name == "GoogleShowInterstitial2") {
    showFor(OverlayStrip::Place::Middle, "Interstitial advertisement (" + std::to_string(argument(0)) + ", " +
                                             std::to_string(argument(1)) + ", " + std::to_string(argument(2)) + ")");
  } else if (name == "GoogleShowStartBanner") {
    showFor(OverlayStrip::Place::Top, "App-open advertisement, launch " + std::to_string(argument(0)));
  } else if (name == "GoogleShowBanner") {
    bannerShown_ = true;
  } else if (name == "GoogleRemoveBanner" || name == "GoogleRemoveAd") {
    bannerShown_ = false;
  } else if (name == "GoogleLogin") {
    signedIn_ = true;
    engine::log(engine::LogLevel::Info, kTag, "signed in to the platform account");
  } else if (name == "GoogleLike" || name == "GoogleShare" || name == "GoogleToFaceBook") {
    engine::log(engine::LogLevel::Info, kTag, "page opened: " + name);
  } else if (name == "GoogleExitGame") {
    if (exitGame_) exitGame_();
  }
}

int SimulatedJavaPart::callStaticIntMethod(const engine::JavaStaticMethod& method,
                                           const std::vector<int>& arguments) {
  int result = 0;
  // An advertisement is reported as ready at every call; a name with no branch here gives 0.
  if (method.name == "GetVideoADStatus" || method.name == "GetGiftADStatus")
    result = 1;
  else if (method.name == "GetVideoADPlayStatus")
    result = videoStatus();
  else if (method.name == "GoogleLoginStatus")
    result = signedIn_ ? 1 : 0;
  // The play-status poll runs several times a second; only its outcome is worth a line.
  if (method.name != "GetVideoADPlayStatus" || result != kStillPlaying)
    engine::log(engine::LogLevel::Info, kTag, describe(method, arguments) + " -> " + std::to_string(result));
  return result;
}

// The video's natural end is noticed here, at the first poll after its time is up. The outcome
// then stays the same for later polls until the next PlayVideoAD.
int SimulatedJavaPart::videoStatus() {
  if (videoPlaying_ && now_() - videoStarted_ >= kVideoSeconds) {
    videoPlaying_ = false;
    lastVideoStatus_ = kWatched;
  }
  return videoPlaying_ ? kStillPlaying : lastVideoStatus_;
}

void SimulatedJavaPart::closeVideoEarly() {
  // Without this check, F5 after a watched video would turn its stored outcome into one without
  // reward.
  if (!videoPlaying_) return;
  videoPlaying_ = false;
  lastVideoStatus_ = kEndedWithoutReward;
  engine::log(engine::LogLevel::Info, kTag, "rewarded video closed early");
}

// The time is compared as well because videoPlaying_ stays true after the end until videoStatus()
// is next asked.
bool SimulatedJavaPart::isVideoPlaying() const { return videoPlaying_ && now_() - videoStarted_ < kVideoSeconds; }

std::vector<OverlayStrip> SimulatedJavaPart::overlay() const {
  std::vector<OverlayStrip> shown;
  double now = now_();
  for (const TimedStrip& timed : strips_)
    if (now < timed.until) shown.push_back(timed.strip);
  if (isVideoPlaying()) {
    // Rounded up, so 2.3 s left reads as 3 and the last second as 1; the count does not reach 0
    // while the strip is shown.
    int left = static_cast<int>(std::ceil(kVideoSeconds - (now - videoStarted_)));
    shown.push_back({OverlayStrip::Place::Middle,
                     "Rewarded video: " + std::to_string(left) + " s left (F5 closes it without reward)"});
  }
  if (bannerShown_) shown.push_back({OverlayStrip::Place::Bottom, "Banner advertisement"});
  return shown;
}

}  // namespace host
