/*
 * Returns a sink that stamps a line with the UTC time and writes it to standard error.
 */
#include "server/ServerLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace account_server {

LogSink standardErrorLog() {
  return [](std::string_view line) {
    // One mutex serves every copy of the sink, so lines from different threads do not mix.
    static std::mutex mutex;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string text = std::string(stamp) + " " + std::string(line) + "\n";
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
}

}  // namespace account_server
