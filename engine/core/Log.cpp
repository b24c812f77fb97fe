/*
 * Hands each line to one process-wide sink, which writes to standard error until another is
 * installed. Installing a sink and running it take the same mutex, so lines from different threads
 * reach the sink one at a time.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

void writeToStderr(LogLevel level, std::string_view tag, std::string_view message) {
  std::fprintf(stderr, "%s/%.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}

// The HTTP worker logs too, so the sink is guarded.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& sink() {
  static LogSink current = writeToStderr;
  return current;
}

}  // namespace

void setLogSink(LogSink newSink) {
  std::lock_guard lock(sinkMutex());
  // An empty function selects the default writer, so the stored sink can be called without a
  // check.
  sink() = newSink ? std::move(newSink) : LogSink(writeToStderr);
}

void resetLogSink() { setLogSink(nullptr); }

void log(LogLevel level, std::string_view tag, std::string_view message) {
  std::lock_guard lock(sinkMutex());
  sink()(level, tag, message);
}

void logf(LogLevel level, std::string_view tag, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Text beyond 1023 characters is cut; the buffer still ends in a null.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  log(level, tag, buffer);
}

}  // namespace engine
