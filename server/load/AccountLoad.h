#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace account_load {

// Many players at once against a running account server, each as the game
// plays it: register, then rounds of sign-in, upload and download, every
// request on a connection of its own. What each player uploaded and had
// acknowledged must be what it downloads next, and what the server holds at
// the end.
struct LoadSettings {
  std::string host = "127.0.0.1";
  int port = 10571;
  std::filesystem::path caFile;
  int clients = 200;
  int rounds = 5;
  // Account names start with it, so that runs against one database do not meet.
  std::string namePrefix = "load";
  // A reply later than this counts as lost to the game.
  std::chrono::milliseconds deadline{5000};
};

struct LoadResult {
  std::size_t requests = 0;
  std::size_t inTime = 0;     // answered within the deadline
  std::size_t succeeded = 0;  // ec 0
  std::size_t busy = 0;       // ec -7: asked again
  std::size_t unanswered = 0; // no reply at all
  std::size_t writesLost = 0; // acknowledged uploads not read back
  double seconds = 0;
  double slowestSeconds = 0;
  double medianSeconds = 0;
  double p95Seconds = 0;
};

LoadResult runLoad(const LoadSettings& settings);
std::string describe(const LoadSettings& settings, const LoadResult& result);

}  // namespace account_load
