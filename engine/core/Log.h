#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One log for the whole process. The default sink writes to standard error;
// tests and the driver install their own to capture lines.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

void setLogSink(LogSink sink);
void resetLogSink();
void log(LogLevel level, std::string_view tag, std::string_view message);

// printf-style convenience: logf(LogLevel::Info, "http", "POST %s", url)
[[gnu::format(printf, 3, 4)]] void logf(LogLevel level, std::string_view tag, const char* format, ...);

}  // namespace engine
