/*
 * Starts the game and handles its leaving and returning. At launch the view is set up and the
 * player's data loaded before the boot scene runs. The background and foreground handlers work
 * together through the splash-time record in GlobalData: leaving stamps it with the current time,
 * and returning measures from it to decide on the app-open advertisement.
 */
#include "app/GameApplication.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "app/GlobalData.h"
#include "app/LoadLogoLayer.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {

constexpr engine::Size kDesignSize{480, 800};

// Owns the application until the process ends.
std::unique_ptr<GameApplication>& applicationOwner() {
  static std::unique_ptr<GameApplication> owner;
  return owner;
}

// Whole seconds from the record to now, as a signed 32-bit difference.
std::int32_t secondsSince(std::uint32_t record, std::uint32_t now) {
  // The unsigned subtraction wraps and the cast restores the sign, so a record 30 s ahead gives
  // -30 and one 12 s old gives 12. This holds while the two times lie less than 2^31 s apart.
  return static_cast<std::int32_t>(now - record);
}

}  // namespace

extern "C" void ludora_application_init(void*) {
  engine::log(engine::LogLevel::Debug, "main", "ludora_application_init");
  // The new application is made before an earlier one goes.
  std::unique_ptr<GameApplication> earlier = std::exchange(applicationOwner(), std::make_unique<GameApplication>());
  earlier.reset();
}

bool GameApplication::launch() {
  engine::Director& director = engine::Director::instance();
  // A host that has already set up a view keeps its own frame size; otherwise the frame takes the
  // design size.
  if (!director.hasOpenGLView()) {
    director.setOpenGLView(true);
    director.setFrameSize(kDesignSize);
  }
  director.setDesignResolutionSize(kDesignSize, engine::ResolutionPolicy::ExactFit);
  // Has to come before the first scene, so that screens find the stored values instead of the
  // zeros of a new object.
  GlobalData::instance().LoadPlayerData();
  director.setAnimationInterval(1.0f / 60);
  GlobalData::instance().setWindowType(WindowType::ToLevelMap);
  director.runWithScene(LoadLogoLayer::scene());
  return true;
}

void GameApplication::enterBackground() {
  engine::Director::instance().stopAnimation();
  MusicPlayManager::instance().PauseCurrentBgMusic();
  MusicPlayManager::instance().StopAllEffect();
  auto now = static_cast<std::uint32_t>(engine::unixTime());
  GlobalData& data = GlobalData::instance();
  // A record in the future (a video or an interstitial is showing) stays.
  if (secondsSince(data.getSplashTimeRecord(), now) > 0) data.setSplashTimeRecord(now);
}

void GameApplication::enterForeground() {
  engine::Director::instance().startAnimation();
  MusicPlayManager::instance().ResumCurrentBgMusic();
  auto now = static_cast<std::uint32_t>(engine::unixTime());
  GlobalData& data = GlobalData::instance();
  // An absence of exactly 10 s still returns here; from 11 s on the advertisement switch decides.
  if (secondsSince(data.getSplashTimeRecord(), now) <= StartBannerHoldSeconds) return;
  int launchCount = data.GetPlayerTime(0);
  if (data.getAdShow() > 0) PlatformBridge::GoogleShowStartBanner(launchCount);
}
