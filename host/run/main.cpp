// ludora-run: the game on virtual time with no window, driven by a script of
// steps; every dump is one JSON line on standard output.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameApplication.h"
#include "engine/core/Application.h"
#include "host/driver/Driver.h"

namespace {

constexpr const char* kUsage =
    "usage: ludora-run [--data DIR] [--assets DIR] [--seed N] [--time UNIX] [--script FILE|-] [--screenshot FILE]\n";

// Filled by parse; empty strings mean that the step was not asked for.
struct Options {
  host::DriverOptions driver;
  std::string script;      // empty: no steps; "-": standard input
  std::string screenshot;  // written when the script has run
};

// Accepts text only when the number takes up the whole of it. strtoll leaves `end` at the first
// character it cannot use, so "12x" stops at 'x' and is refused. Empty text needs its own test,
// because there `end` already points at the terminator.
std::optional<long long> integer(const std::string& text) {
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

bool parse(int argc, char** argv, Options& options, std::string& error) {
  options.driver.assetFolder = LUDORA_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Help is the one option without a value and is handled above. Any other option takes the next
    // argument as it stands, so "--script -" works, and an unknown option at the end is reported
    // as needing a value.
    if (i + 1 >= argc) {
      error = "'" + option + "' needs a value";
      return false;
    }
    std::string value = argv[++i];
    if (option == "--data") {
      options.driver.dataFolder = value;
    } else if (option == "--assets") {
      options.driver.assetFolder = value;
    } else if (option == "--script") {
      options.script = value;
    } else if (option == "--screenshot") {
      options.screenshot = value;
    } else if (option == "--seed" || option == "--time") {
      std::optional<long long> number = integer(value);
      // Both numbers must be zero or more. A seed must also fit 32 bits, so 4294967295 passes and
      // 4294967296 is refused before the cast could wrap it.
      if (!number || *number < 0 || (option == "--seed" && *number > 0xFFFFFFFFLL)) {
        error = "'" + option + "' takes a whole number, not '" + value + "'";
        return false;
      }
      if (option == "--seed")
        options.driver.seed = static_cast<std::uint32_t>(*number);
      else
        options.driver.unixTime = *number;
    } else {
      error = "unknown option '" + option + "'";
      return false;
    }
  }
  return true;
}

}  // namespace

// Exit codes: 2 for bad arguments or an unreadable script, 3 when the game does not launch, 1 when
// a step or the screenshot fails, 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parse(argc, argv, options, error)) {
    std::cerr << "ludora-run: " << error << '\n' << kUsage;
    return 2;
  }
  // Opened before the game launches, so a wrong path ends the run early. It lives at function
  // scope because runScript reads from it later.
  std::ifstream file;
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "ludora-run: cannot read the script " << options.script << '\n';
      return 2;
    }
  }

  host::Driver driver(std::cout, [] {
    ludora_application_init(nullptr);
    return engine::Application::instance();
  });
  if (!driver.start(options.driver)) {
    std::cerr << "ludora-run: the game did not launch\n";
    return 3;
  }
  if (!options.script.empty() && !driver.runScript(options.script == "-" ? std::cin : file, error)) {
    std::cerr << "ludora-run: " << error << '\n';
    return 1;
  }
  if (!options.screenshot.empty() && !driver.screenshot(options.screenshot, error)) {
    std::cerr << "ludora-run: " << error << '\n';
    return 1;
  }
  return 0;
}
