#pragma once

#include "engine/core/Application.h"

// The one application object: sets up the screen and the player's data and
// runs the boot screen at launch; pauses and resumes sound and decides on the
// app-open advertisement when the app leaves and returns.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;
  ~GameApplication() override = default;

  bool launch() override;
  void enterBackground() override;
  void enterForeground() override;

  // Seconds after the splash-time record during which no app-open
  // advertisement is shown on return.
  static constexpr int StartBannerHoldSeconds = 10;
};

// The application-init hook the host calls when it loads the library: one
// debug log line, then the one GameApplication (a second call replaces it).
// The Java environment is not used.
extern "C" void ludora_application_init(void* javaEnv);
