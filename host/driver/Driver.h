#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Application.h"

namespace engine {
class ManualClock;
class RecordingAudioBackend;
class ScriptedJavaBridge;
class SoftwareCanvas;
}  // namespace engine

namespace host {

struct DriverOptions {
  std::string dataFolder;   // empty: a fresh folder removed at the end
  std::string assetFolder;  // the generated asset pack
  std::uint32_t seed = 1;
  std::int64_t unixTime = 1767225600;  // 2026-01-01 00:00 UTC
};

// Runs the game on the headless backend and answers a script of steps, one per
// line, printing each dump as one JSON object on its own line.
class Driver {
 public:
  // `launch` creates and returns the application to run (the game's, or a test's).
  using ApplicationFactory = std::function<engine::Application*()>;

  Driver(std::ostream& out, ApplicationFactory launch);
  ~Driver();

  // Prepares the folders, the clock, the random source and the simulated Java
  // part, then launches the application. False when the application fails.
  bool start(const DriverOptions& options);
  // Runs one step; false with a message for an unknown or malformed step.
  bool runStep(const std::string& line, std::string& error);
  // Runs every line until `quit` or the end; false at the first bad step.
  bool runScript(std::istream& in, std::string& error);
  bool quitRequested() const { return quit_; }
  // Draws the running scene with the software renderer and writes it as a PNG.
  bool screenshot(const std::string& file, std::string& error);

  engine::ScriptedJavaBridge& java() { return *java_; }
  engine::HeadlessBackend& backend() { return backend_; }
  engine::RecordingAudioBackend& audio() { return *audio_; }

 private:
  bool step(const std::vector<std::string>& words, std::string& error);
  bool dump(const std::string& what, std::string& error);
  // Types the text into the text field that holds the keyboard, then one frame.
  bool typeText(const std::string& text, std::string& error);

  std::ostream& out_;
  ApplicationFactory launch_;
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::ApplicationLifecycle> lifecycle_;
  engine::ManualClock* clock_ = nullptr;
  engine::ScriptedJavaBridge* java_ = nullptr;
  engine::RecordingAudioBackend* audio_ = nullptr;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;  // made by the first screenshot
  std::string ownedDataFolder_;
  bool quit_ = false;
};

}  // namespace host
