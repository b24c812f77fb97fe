#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "host/desktop/OverlayPainter.h"
#include "host/desktop/SimulatedJavaPart.h"

namespace host {

struct DesktopOptions {
  std::string dataFolder;   // the player's store
  std::string assetFolder;  // the generated asset pack
  // Where the game's account requests go instead of the built address, and
  // the certificate authority trusted for it (a local server started with
  // the window, say); empty: the build's settings.
  std::string accountServer;
  std::string accountAuthority;
};

// The game in a desktop window: 480 by 800 points, resizable, the design
// area stretched to fill it. The mouse is the one finger; Escape and
// Backspace are the back key; losing and regaining the focus (or F2 and F3)
// sends the app to the background and back; F5 closes a rewarded video early.
// While a text field holds the keyboard, typing goes to it and Backspace and
// Return edit its text.
class DesktopRunner {
 public:
  DesktopRunner() = default;
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // Opens the window and the services, then launches the game; false with a reason.
  bool open(const DesktopOptions& options, std::string& error);
  // Runs frames at 60 a second on real time until the window closes.
  void run();

 private:
  void handle(const SDL_Event& event);
  void handleKeyDown(SDL_Keycode key);
  // A key's release: the back key and the life-cycle and video keys.
  void handleKey(SDL_Keycode key);
  void touch(engine::TouchPhase phase, int windowX, int windowY);
  void drawFrameExtras();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  SimulatedJavaPart* java_ = nullptr;
  OverlayPainter overlay_;
  std::unique_ptr<engine::ApplicationLifecycle> lifecycle_;
  bool running_ = false;
  bool fingerDown_ = false;
  bool backspaceEdits_ = false;  // the Backspace held now deletes typed text
};

// Where the player's data lives: $XDG_DATA_HOME/ludora, else ~/.local/share/ludora.
std::string defaultDataFolder();

}  // namespace host
