#pragma once

#include <functional>
#include <string_view>

namespace account_server {

// Receives whole log lines, possibly from several threads at once.
using LogSink = std::function<void(std::string_view line)>;

// Writes each line, time-stamped, to standard error.
LogSink standardErrorLog();

}  // namespace account_server
