/*
 * Runs the game in an SDL window, turning desktop events into the engine's touches, keys and
 * life-cycle changes. open() must succeed before run(): it starts SDL, the window and the engine's
 * services, then makes and launches the game. Each pass of run() handles the waiting events,
 * advances or redraws the game, lays the simulated Java part's strips over it and presents the
 * picture. The engine's singletons hold on to things this object owns, so the destructor takes
 * those back before it frees them.
 */
#include "host/desktop/DesktopRunner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/AccountServer.h"
#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TextInput.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/media/audio/SdlMixerAudioBackend.h"
#include "engine/platform/KeyValueStore.h"

namespace host {
namespace {

constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 800;
// A frame longer than this (a stall, a dragged window) counts as this long,
// so the game does not leap ahead.
constexpr double kLongestFrame = 0.1;

// Only the difference between two readings means anything; the counter's starting point is
// arbitrary.
double secondsNow() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

}  // namespace

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/ludora; with neither variable the folder is relative to the working directory.
std::string defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ludora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ludora";
  return "ludora-data";
}

// The order matters: the Director holds a plain pointer to the renderer, so it is cleared and
// reset before renderer_ goes, and the window outlives the renderer that draws in it. This also
// runs after an open() that failed part way, when window_ and the other members may still be null.
DesktopRunner::~DesktopRunner() {
  engine::TextInput::instance().setKeyboardObserver(nullptr);
  engine::Director::instance().setRenderer(nullptr);
  engine::Director::instance().reset();
  engine::AudioEngine::instance().setBackend(nullptr);
  engine::setJavaBridge(nullptr);
  engine::closeKeyValueStore();
  lifecycle_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool DesktopRunner::open(const DesktopOptions& options, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow("Ludora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Second try for machines without an accelerated renderer that can draw into textures.
  if (!sdl) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) == 0) engine::logf(engine::LogLevel::Info, "desktop", "drawing with %s", info.name);
  renderer_ = std::make_unique<engine::SdlRenderer>(sdl);

  std::error_code ignored;
  std::filesystem::create_directories(options.dataFolder, ignored);
  engine::FileSystem::instance().setDataFolder(options.dataFolder);
  engine::FileSystem::instance().setAssetRoot(options.assetFolder);
  engine::openKeyValueStore(options.dataFolder);
  engine::AudioEngine::instance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
  auto java = std::make_unique<SimulatedJavaPart>(secondsNow, [] {
    // Leaving the game from its own menu takes the same way as closing the window: the event waits
    // in SDL's queue, so the frame that asked for it is finished and the next pass of run() stops.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  // The bridge owns the object from here on; java_ is a plain pointer to it, used for the strips
  // and for F5, and good until the destructor clears the bridge.
  java_ = java.get();
  engine::setJavaBridge(std::move(java));

  // Typing reaches the game only while one of its text fields holds the keyboard.
  SDL_StopTextInput();
  engine::TextInput::instance().setKeyboardObserver([](bool shown) {
    if (shown)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });

  // Done before the launch, so that the first request the game makes already goes to the chosen
  // server.
  if (!options.accountServer.empty()) {
    useAccountServer(options.accountServer, options.accountAuthority);
    engine::logf(engine::LogLevel::Info, "desktop", "account server %s, trusting %s", options.accountServer.c_str(),
                 options.accountAuthority.empty() ? "the system's authorities" : options.accountAuthority.c_str());
  }

  engine::Director& director = engine::Director::instance();
  director.setFrameSize({kWindowWidth, kWindowHeight});
  director.setRenderer(renderer_.get());
  ludora_application_init(nullptr);
  engine::Application* application = engine::Application::instance();
  if (!application) {
    error = "the game made no application";
    return false;
  }
  lifecycle_ = std::make_unique<engine::ApplicationLifecycle>(*application);
  if (!lifecycle_->launch()) {
    error = "the game did not launch";
    return false;
  }
  // The resume that comes with the start; it does not reach the game.
  lifecycle_->resume();
  return true;
}

void DesktopRunner::run() {
  engine::Director& director = engine::Director::instance();
  running_ = true;
  double last = secondsNow();
  while (running_) {
    double frameStart = secondsNow();
    // The whole queue is emptied before the game advances, so touches and typed text are waiting
    // when this frame's mainLoop() runs.
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (!running_) break;

    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    director.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    double now = secondsNow();
    // After a stall of 2.5 s dt is 0.1. As last still moves up to now, the other 2.4 s are
    // dropped, not made up in later frames.
    double dt = std::min(now - last, kLongestFrame);
    last = now;
    if (director.isAnimating())
      director.mainLoop(static_cast<float>(dt));
    else
      director.drawScene(*renderer_);  // in the background nothing runs, but the window still shows the game
    // Drawn after the game so that the strips lie on top, and before present(), which shows both
    // together.
    drawFrameExtras();
    renderer_->present();

    double interval = director.getAnimationInterval();
    double spent = secondsNow() - frameStart;
    // With an interval of 1/60 s and 5 ms spent, 11.67 ms remain and the cast makes it 11. A frame
    // that took longer than the interval is followed by the next at once.
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
  // The app goes to the background as it closes, as on the phone.
  lifecycle_->pause();
}

void DesktopRunner::drawFrameExtras() {
  std::vector<OverlayStrip> strips = java_->overlay();
  // Added to the end of a copy of the list, so it stacks below a strip already at the top.
  if (lifecycle_->isPaused())
    strips.push_back({OverlayStrip::Place::Top, "In the background: focus the window or press F3"});
  overlay_.draw(*renderer_, engine::Director::instance().getDesignResolutionSize(), strips);
}

void DesktopRunner::touch(engine::TouchPhase phase, int windowX, int windowY) {
  engine::Director& director = engine::Director::instance();
  // Mouse positions and the size from SDL_GetWindowSize() are both in window units, not in the
  // pixels of a high-density screen, so the frame size given to the Director fits them.
  engine::Vec2 at = director.frameToDesign({static_cast<float>(windowX), static_cast<float>(windowY)});
  director.getEventDispatcher().queueTouch(phase, at);
}

void DesktopRunner::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // fingerDown_ keeps touches well formed: one Began, then any Moved, then one Ended. Motion
      // without the button held is ignored, and so is a release whose press was not seen.
      if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
        fingerDown_ = true;
        touch(engine::TouchPhase::Began, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (fingerDown_) touch(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
        fingerDown_ = false;
        touch(engine::TouchPhase::Ended, event.button.x, event.button.y);
      }
      break;
    case SDL_TEXTINPUT:
      engine::TextInput::instance().queueText(event.text.text);
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key.keysym.sym);
      break;
    case SDL_KEYUP:
      handleKey(event.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lifecycle_->pause();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) lifecycle_->resume();
      break;
    default:
      break;
  }
}

void DesktopRunner::handleKeyDown(SDL_Keycode key) {
  // While a text field holds the keyboard, Backspace and Return edit its text
  // (repeating while held) instead of acting on the game.
  engine::TextInput& typing = engine::TextInput::instance();
  // Decided at the press and remembered until the release, so that handleKey() does not also go
  // back when the keyboard was hidden in between.
  backspaceEdits_ = key == SDLK_BACKSPACE && typing.isKeyboardShown();
  if (backspaceEdits_) typing.queueDeleteBackward();
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && typing.isKeyboardShown()) typing.queueReturn();
}

void DesktopRunner::handleKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      // The release of a Backspace that edited text is used up here; any other falls through and
      // acts as the back key, as Escape does.
      if (backspaceEdits_) {
        backspaceEdits_ = false;
        break;
      }
      [[fallthrough]];
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      engine::Director::instance().getEventDispatcher().queueKeyReleased(engine::KeyCode::Back);
      break;
    case SDLK_F2:
      lifecycle_->pause();
      break;
    case SDLK_F3:
      lifecycle_->resume();
      break;
    case SDLK_F5:
      java_->closeVideoEarly();
      break;
    default:
      break;
  }
}

}  // namespace host
