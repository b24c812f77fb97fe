/*
 * Turns lines of text into actions on a running game and prints what the script asks to see. start
 * installs the engine's services and launches the application; after that each line goes through
 * runStep, which strips comments and splits words, to step, which checks the arguments and acts on
 * the backend, the lifecycle or the simulated Java part. Input steps queue an event and then run a
 * frame, so its effects can show before the next line. Failures come back as false with a message,
 * which runScript prefixes with the line number. The engine's services are process-wide, so the
 * destructor takes them out again.
 */
#include "host/driver/Driver.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/HandOverValues.h"
#include "engine/core/Clock.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/TextInput.h"
#include "engine/backends/sdl/SoftwareCanvas.h"
#include "engine/media/audio/AudioEngine.h"
#include "engine/media/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScriptedJavaBridge.h"
#include "host/driver/Dumps.h"
#include "host/driver/Finger.h"
#include "host/driver/GameSteps.h"
#include "host/driver/LevelPlayer.h"
#include "host/driver/PopupOpeners.h"

namespace host {
namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Accepts the text only when strtod stops at its very end, so "12x" fails. Empty text needs its
// own test, because there the start is also the end.
bool parseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && !text.empty();
}

// Base 10 is fixed, so "010" reads as ten, and "1.5" fails at the point. A number too large for
// long long is clamped to its limit, which integersAfter then refuses by its int range.
bool parseInteger(const std::string& text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0' && !text.empty();
}

// Reads whole numbers after the step's name (at least `least`).
bool integersAfter(const std::vector<std::string>& words, std::size_t least, std::vector<int>& values,
                   std::string& error) {
  // The words must include the step's name; with an empty list the unsigned subtraction would wrap
  // round.
  if (words.size() - 1 < least) {
    error = "'" + words[0] + "' takes at least " + std::to_string(least) + " whole number(s)";
    return false;
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    long long value = 0;
    if (!parseInteger(words[i], value) || value < INT_MIN || value > INT_MAX) {
      error = "'" + words[0] + "': not a whole number: " + words[i];
      return false;
    }
    // Values are appended as they are read, so after a failure the list may hold the numbers
    // before the bad one.
    values.push_back(static_cast<int>(value));
  }
  return true;
}

// Reads `count` numbers after the step's name, or all of them when count is -1.
bool numbersAfter(const std::vector<std::string>& words, int count, std::vector<double>& values,
                  std::string& error) {
  std::size_t available = words.size() - 1;
  if (count >= 0 && available != static_cast<std::size_t>(count)) {
    error = "'" + words[0] + "' takes " + std::to_string(count) + " number(s)";
    return false;
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    double value = 0;
    if (!parseNumber(words[i], value)) {
      error = "'" + words[0] + "': not a number: " + words[i];
      return false;
    }
    values.push_back(value);
  }
  return true;
}

// What follows the step's name and the one space after it, without the
// white space that ends the line.
std::string textAfterStepName(const std::string& line) {
  // Only the one separator is dropped, so further leading spaces belong to the text: "  type  hi
  // " gives " hi". If nothing but white space follows, the last search finds nothing, npos + 1 is
  // 0, and the whole rest is erased.
  std::size_t start = line.find_first_not_of(" \t");
  start = line.find_first_of(" \t", start);
  if (start == std::string::npos) return "";
  std::string rest = line.substr(start + 1);
  rest.erase(rest.find_last_not_of(" \t\r\n") + 1);
  return rest;
}

engine::EventDispatcher& input() { return engine::Director::instance().getEventDispatcher(); }

}  // namespace

Driver::Driver(std::ostream& out, ApplicationFactory launch) : out_(out), launch_(std::move(launch)) {}

// The director is reset first, while the application's lifecycle and the services are still in
// place. The store is closed before its folder is deleted. clock_, java_ and audio_ do not own
// what they point at, so nothing may use them once the engine has let go of those objects.
Driver::~Driver() {
  engine::Director::instance().reset();
  canvas_.reset();
  lifecycle_.reset();
  engine::AudioEngine::instance().setBackend(nullptr);
  engine::closeKeyValueStore();
  engine::setJavaBridge(nullptr);
  engine::setWallClock(nullptr);
  engine::setRandomSource(nullptr);
  // The name is set only for a folder that start made itself, so a folder given by the caller is
  // left alone. The error code overload keeps a failed removal from throwing out of the
  // destructor.
  if (!ownedDataFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownedDataFolder_, ignored);
  }
}

bool Driver::start(const DriverOptions& options) {
  std::string data = options.dataFolder;
  if (data.empty()) {
    // mkdtemp writes the chosen name over the six X characters, so it needs a buffer of our own
    // that it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "ludora-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    data = ownedDataFolder_ = pattern;
  }
  std::filesystem::create_directories(data);
  engine::FileSystem::instance().setDataFolder(data);
  if (!options.assetFolder.empty()) engine::FileSystem::instance().setAssetRoot(options.assetFolder);
  engine::openKeyValueStore(data);

  // The plain pointer is taken before ownership moves to the engine, because later steps set and
  // advance this same clock. The Java bridge and the audio backend below are handled alike.
  auto clock = std::make_unique<engine::ManualClock>(options.unixTime);
  clock_ = clock.get();
  engine::setWallClock(std::move(clock));
  engine::setRandomSource(std::make_unique<engine::SeededRandom>(options.seed));
  auto java = std::make_unique<engine::ScriptedJavaBridge>();
  java_ = java.get();
  engine::setJavaBridge(std::move(java));
  auto audio = std::make_unique<engine::RecordingAudioBackend>();
  audio_ = audio.get();
  engine::AudioEngine::instance().setBackend(std::move(audio));

  // The launch comes after the folders, clock, random source, Java part and audio are set, so the
  // game can use them from its first call. An empty factory or a null application makes start
  // fail.
  engine::Application* application = launch_ ? launch_() : nullptr;
  if (!application) return false;
  lifecycle_ = std::make_unique<engine::ApplicationLifecycle>(*application);
  if (!lifecycle_->launch()) return false;
  // The resume that comes with the start, as the desktop reports it; it does not reach the game.
  lifecycle_->resume();
  return true;
}

bool Driver::runScript(std::istream& in, std::string& error) {
  int lineNumber = 0;
  // The quit flag is tested before reading, so the lines after quit stay in the stream, and
  // another call after quit reads nothing. Blank and comment lines count in the line number.
  for (std::string line; !quit_ && std::getline(in, line);) {
    ++lineNumber;
    if (!runStep(line, error)) {
      error = "line " + std::to_string(lineNumber) + ": " + error;
      return false;
    }
  }
  return true;
}

bool Driver::runStep(const std::string& line, std::string& error) {
  // Without a '#', find gives npos and the whole line is kept. The cut also applies to typed text:
  // "type a#b" types "a".
  std::string text = line.substr(0, line.find('#'));
  std::vector<std::string> words = splitWords(text);
  if (words.empty()) return true;
  // The text to type is the rest of the line as it stands, spaces and all.
  if (words[0] == "type") return typeText(textAfterStepName(text), error);
  return step(words, error);
}

bool Driver::typeText(const std::string& text, std::string& error) {
  if (text.empty()) {
    error = "'type' takes the text to type";
    return false;
  }
  engine::TextInput& keyboard = engine::TextInput::instance();
  // Tested before queuing, so a refused step leaves no text waiting and runs no frame.
  if (!keyboard.isKeyboardShown()) {
    error = "'type': no text field holds the keyboard (tap one first)";
    return false;
  }
  keyboard.queueText(text);
  backend_.runFrames(1);
  return true;
}

// Chooses the action by the first word; runStep has already made sure there is one. Each branch
// returns false with a message when its arguments are wrong, and a branch that simply ends reaches
// the return true at the bottom.
bool Driver::step(const std::vector<std::string>& words, std::string& error) {
  const std::string& name = words[0];
  std::vector<double> n;
  if (name == "advance") {
    if (!numbersAfter(words, 1, n, error)) return false;
    backend_.advance(n[0]);
  } else if (name == "tap" || name == "down" || name == "move" || name == "up") {
    if (!numbersAfter(words, 2, n, error)) return false;
    engine::Vec2 at(static_cast<float>(n[0]), static_cast<float>(n[1]));
    if (name == "tap") {
      tapAt(backend_, at);
    } else {
      // Each phase gets a frame of its own, so a script can hold the finger down across other
      // steps, such as advance, until its own "up".
      input().queueTouch(name == "down"   ? engine::TouchPhase::Began
                         : name == "move" ? engine::TouchPhase::Moved
                                          : engine::TouchPhase::Ended,
                         at);
      backend_.runFrames(1);
    }
  } else if (name == "drag") {
    if (!numbersAfter(words, -1, n, error)) return false;
    // Two points need four numbers, and an odd count would leave an x without its y: "drag 10 10
    // 50 80" passes, and a fifth number is refused.
    if (n.size() < 4 || n.size() % 2 != 0) {
      error = "'drag' takes at least two points (x y pairs)";
      return false;
    }
    std::vector<engine::Vec2> points;
    for (std::size_t i = 0; i < n.size(); i += 2)
      points.emplace_back(static_cast<float>(n[i]), static_cast<float>(n[i + 1]));
    dragThrough(backend_, points);
  } else if (name == "drag-cells") {
    std::vector<int> cells;
    std::vector<engine::Vec2> points;
    if (!integersAfter(words, 1, cells, error)) return false;
    if (!cellCentres(cells, points, error)) {
      error = "'drag-cells': " + error;
      return false;
    }
    dragThrough(backend_, points);
  } else if (name == "open-level") {
    std::vector<int> level;
    if (!integersAfter(words, 1, level, error)) return false;
    if (level.size() != 1 || level[0] < 0) {
      error = "'open-level' takes one level index, 0 or more";
      return false;
    }
    openLevel(level[0]);
  } else if (name == "play-level") {
    std::vector<double> values;
    if (!numbersAfter(words, -1, values, error)) return false;
    // Both values are read as doubles because the limit may have a fraction. The index must equal
    // its own whole part, so "play-level 3 90.5" passes and "play-level 3.5" does not.
    if (values.empty() || values.size() > 2 || values[0] < 0 || values[0] != static_cast<int>(values[0]) ||
        (values.size() == 2 && values[1] <= 0)) {
      error = "'play-level' takes a level index, 0 or more, and at most a game-time limit in seconds";
      return false;
    }
    LevelPlayLimits limits;
    if (values.size() == 2) limits.gameSeconds = values[1];
    const int levelIndex = static_cast<int>(values[0]);
    const LevelPlay play = playLevel(backend_, levelIndex, limits);
    // The time is read after the play, so the line carries the moment the level was over, not when
    // it began.
    out_ << levelPlayLine(backend_.now(), levelIndex, play) << '\n';
    out_.flush();
  } else if (name == "level-end") {
    std::vector<int> values;
    const bool won = words.size() > 1 && words[1] == "won";
    const bool lost = words.size() > 1 && words[1] == "lost";
    // integersAfter skips the first word, so dropping the step's name puts "won" or "lost" in its
    // place. "level-end won 3 5000" becomes "won 3 5000" and yields 3 and 5000.
    std::vector<std::string> numbers(words.begin() + (won || lost ? 1 : 0), words.end());
    if ((!won && !lost) || !integersAfter(numbers, won ? 2 : 1, values, error) || values.size() != (won ? 2u : 1u)) {
      error = "'level-end' takes 'won STARS SCORE' or 'lost SCORE'";
      return false;
    }
    // A lost level passes 0 stars; the score is the last number in both forms.
    if (!endLevel(won, won ? values[0] : 0, values.back(), error)) {
      error = "'level-end': " + error;
      return false;
    }
  } else if (name == "continue-offer") {
    if (words.size() != 2 || (words[1] != "moves" && words[1] != "bomb")) {
      error = "'continue-offer' takes 'moves' or 'bomb'";
      return false;
    }
    if (!offerContinue(words[1] == "bomb" ? FailType::Bomb : FailType::OutOfMoves, error)) {
      error = "'continue-offer': " + error;
      return false;
    }
  } else if (name == "open-popup") {
    if (words.size() != 2) {
      error = "'open-popup' takes a class name";
      return false;
    }
    if (!openPopup(words[1], error)) {
      error = "'open-popup': " + error;
      return false;
    }
  } else if (name == "booster-purchase") {
    std::vector<int> booster;
    if (!integersAfter(words, 1, booster, error)) return false;
    if (booster.size() != 1) {
      error = "'booster-purchase' takes one booster, 1..3";
      return false;
    }
    if (!openBoosterPurchase(booster[0], error)) {
      error = "'booster-purchase': " + error;
      return false;
    }
  } else if (name == "back") {
    if (!numbersAfter(words, 0, n, error)) return false;
    input().queueKeyReleased(engine::KeyCode::Back);
    backend_.runFrames(1);
  } else if (name == "background" || name == "foreground") {
    if (!numbersAfter(words, 0, n, error)) return false;
    // These go straight to the lifecycle and run no frame, so game time stands still.
    if (name == "background")
      lifecycle_->pause();
    else
      lifecycle_->resume();
  } else if (name == "clock") {
    if (words.size() != 3 || (words[1] != "set" && words[1] != "advance")) {
      error = "'clock' takes 'set UNIX' or 'advance S'";
      return false;
    }
    double value = 0;
    if (!parseNumber(words[2], value)) {
      error = "'clock': not a number: " + words[2];
      return false;
    }
    // Setting drops a fraction of a second through the cast; advancing keeps it.
    if (words[1] == "set")
      clock_->set(static_cast<std::int64_t>(value));
    else
      clock_->advance(value);
  } else if (name == "java") {
    if (words.size() < 3) {
      error = "'java' takes a method and at least one answer";
      return false;
    }
    std::vector<int> answers;
    for (std::size_t i = 2; i < words.size(); ++i) {
      long long value = 0;
      if (!parseInteger(words[i], value)) {
        error = "'java': not an integer: " + words[i];
        return false;
      }
      answers.push_back(static_cast<int>(value));
    }
    // Undoes an earlier "java-missing" for this method, since a method with answers has to be
    // there to give them.
    java_->setMissing(words[1], false);
    java_->answerSequence(words[1], answers);
  } else if (name == "java-missing") {
    if (words.size() != 2) {
      error = "'java-missing' takes a method";
      return false;
    }
    java_->setMissing(words[1]);
  } else if (name == "screenshot") {
    if (words.size() != 2) {
      error = "'screenshot' takes a file";
      return false;
    }
    return screenshot(words[1], error);
  } else if (name == "dump") {
    if (words.size() != 2) {
      error = "'dump' takes one of: scene tree data java sounds board timers";
      return false;
    }
    return dump(words[1], error);
  } else if (name == "quit") {
    // Only raises the flag: the step itself succeeds, and runScript stops before its next line.
    quit_ = true;
  } else {
    error = "unknown step '" + name + "'";
    return false;
  }
  return true;
}

bool Driver::dump(const std::string& what, std::string& error) {
  double time = backend_.now();
  std::string line;
  if (what == "scene") {
    line = dumpScene(time);
  } else if (what == "tree") {
    line = dumpTree(time);
  } else if (what == "timers") {
    line = dumpTimers(time);
  } else if (what == "java") {
    line = dumpJava(time, *java_);
  } else if (what == "sounds") {
    line = dumpSounds(time, *audio_);
  } else if (what == "data") {
    line = dumpData(time);
  } else if (what == "board") {
    // The board is the one dump that can fail; nothing is printed then.
    if (!dumpBoard(time, line, error)) {
      error = "'dump board': " + error;
      return false;
    }
  } else {
    error = "unknown dump '" + what + "'";
    return false;
  }
  out_ << line << '\n';
  // Flushed at once so that a program reading through a pipe gets the line before the next step
  // runs.
  out_.flush();
  return true;
}

bool Driver::screenshot(const std::string& file, std::string& error) {
  // The canvas takes the design size at the first screenshot and is reused at that size. If it
  // cannot be made, canvas_ stays null and the next screenshot tries again.
  if (!canvas_) {
    engine::Size design = engine::Director::instance().getDesignResolutionSize();
    canvas_ = engine::SoftwareCanvas::create(static_cast<int>(design.width), static_cast<int>(design.height), error);
    if (!canvas_) return false;
  }
  // No frame runs here, so the picture shows the scene as the last step left it.
  canvas_->drawRunningScene();
  return canvas_->savePng(file, error);
}

}  // namespace host
