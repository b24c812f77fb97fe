#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace host {

// A strip the desktop draws over the game while the simulated Java part
// shows something (an advertisement, a video).
struct OverlayStrip {
  enum class Place { Top, Middle, Bottom };
  Place place = Place::Middle;
  std::string text;
};

// The app's Java part as the desktop simulates it. Rewarded videos are always
// ready; a video "plays" for a few seconds and then reports that it was
// watched, unless the player closes it early (then it reports ended without
// reward). Banners, interstitials, the app-open advertisement and the gift
// video show as strips over the game; analytics, pages and sign-in go to the
// log; leaving the game asks the window to close. Only the game's Java class
// with its methods and their exact signatures can be looked up.
class SimulatedJavaPart : public engine::JavaBridge {
 public:
  static constexpr const char* kClassName = "com/quenvo/gumbloom/Gumbloom_NewSdk";
  static constexpr double kVideoSeconds = 3;
  static constexpr double kStripSeconds = 3;

  // `now` tells monotonic seconds; `exitGame` closes the window.
  SimulatedJavaPart(std::function<double()> now, std::function<void()> exitGame);

  // The player closes the video that plays: it ends without reward.
  void closeVideoEarly();
  bool isVideoPlaying() const;
  // What shows over the game now.
  std::vector<OverlayStrip> overlay() const;

  std::optional<engine::JavaStaticMethod> findStaticMethod(std::string_view className, std::string_view name,
                                                           std::string_view signature) override;
  void callStaticVoidMethod(const engine::JavaStaticMethod& method, const std::vector<int>& arguments) override;
  int callStaticIntMethod(const engine::JavaStaticMethod& method, const std::vector<int>& arguments) override;

 private:
  // The answers of "GetVideoADPlayStatus".
  enum VideoStatus { kStillPlaying = 0, kWatched = 1, kEndedWithoutReward = 2 };
  struct TimedStrip {
    OverlayStrip strip;
    double until;
  };

  void showFor(OverlayStrip::Place place, std::string text);
  int videoStatus();

  std::function<double()> now_;
  std::function<void()> exitGame_;
  bool videoPlaying_ = false;
  double videoStarted_ = 0;
  int lastVideoStatus_ = kStillPlaying;
  bool bannerShown_ = false;
  bool signedIn_ = false;
  std::vector<TimedStrip> strips_;
};

}  // namespace host
