// ludora-account-load: many players at once against a running account server.
// See server/README.md.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "server/load/AccountLoad.h"

namespace {

// Reads the whole text as a decimal number of 0 or more. Leftover characters as in "12x", an empty
// string, a value below 0 or one too large for int throws std::invalid_argument, whose message is
// just the text itself.
int number(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) throw std::invalid_argument(text);
  return value;
}

// The defaults and the 5 s deadline repeat those of LoadSettings as literals, so both places have
// to change together.
const char* kUsage =
    "usage: ludora-account-load --ca FILE [--host H] [--port N] [--clients N] [--rounds N] [--prefix NAME]\n"
    "Plays N clients at once against the account server at H:N (default 127.0.0.1:10571),\n"
    "trusting the authority FILE: each registers (as NAME-i, default load-i), then plays\n"
    "rounds (default 5) of sign-in, upload and download. Prints how many replies came\n"
    "within 5 s, the throughput and the writes lost; exits 1 when any reply was late,\n"
    "missing or any write was lost.\n";

}  // namespace

int main(int argc, char** argv) {
  account_load::LoadSettings settings;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& option = arguments[i];
      if (option == "--help" || option == "-h") {
        std::cout << kUsage;
        // Ends at once, before later arguments are looked at and without asking for --ca.
        return 0;
      }
      if (i + 1 >= arguments.size()) throw std::invalid_argument("missing value after " + option);
      // Moves past the option's value, which the check above has made sure exists.
      const std::string& value = arguments[++i];
      if (option == "--ca") settings.caFile = value;
      else if (option == "--host") settings.host = value;
      else if (option == "--port") settings.port = number(value);
      else if (option == "--clients") settings.clients = number(value);
      else if (option == "--rounds") settings.rounds = number(value);
      else if (option == "--prefix") settings.namePrefix = value;
      else throw std::invalid_argument("unknown option " + option);
    }
    if (settings.caFile.empty()) throw std::invalid_argument("--ca is required");
  } catch (const std::invalid_argument& error) {
    std::cerr << "ludora-account-load: " << error.what() << "\n" << kUsage;
    // 2 marks a command line that cannot be used, apart from the 1 of a run with bad results.
    return 2;
  }
  account_load::LoadResult result = account_load::runLoad(settings);
  std::cout << account_load::describe(settings, result);
  // Busy answers do not spoil a run by themselves as long as they came within the deadline, but a
  // single late reply among 1000 gives exit status 1.
  bool clean = result.inTime == result.requests && result.unanswered == 0 && result.writesLost == 0;
  return clean ? 0 : 1;
}
