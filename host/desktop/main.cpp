// ludora: the game in a desktop window.
#include <iostream>
#include <string>

#include "host/desktop/DesktopRunner.h"

namespace {

constexpr const char* kUsage =
    "usage: ludora [--data DIR] [--assets DIR] [--account-server URL [--account-ca FILE]]\n"
    "  --account-server sends the account requests to URL, trusting the authority FILE\n"
    "  mouse: the finger; Escape or Backspace: back; F2/F3: background/foreground;\n"
    "  F5: close a rewarded video without reward\n";

}  // namespace

int main(int argc, char** argv) {
  host::DesktopOptions options{host::defaultDataFolder(), LUDORA_ASSET_DIR, {}, {}};
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // Points at the field that the option fills, so one assignment below serves all four. It stays
    // null for a word that is no option.
    std::string* value = option == "--data"             ? &options.dataFolder
                         : option == "--assets"         ? &options.assetFolder
                         : option == "--account-server" ? &options.accountServer
                         : option == "--account-ca"     ? &options.accountAuthority
                                                        : nullptr;
    // The next word is taken as the value whatever it looks like, and a repeated option keeps its
    // last value. An option that ends the command line has no value and falls through to the usage
    // message with exit code 2.
    if (value && i + 1 < argc) {
      *value = argv[++i];
      continue;
    }
    std::cerr << "ludora: unknown option or missing value: " << option << '\n' << kUsage;
    return 2;
  }
  host::DesktopRunner runner;
  std::string error;
  // Exit code 1 means a sound command line but a game that could not be opened; error then holds
  // the reason.
  if (!runner.open(options, error)) {
    std::cerr << "ludora: " << error << '\n';
    return 1;
  }
  runner.run();
  return 0;
}
