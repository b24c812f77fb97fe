/*
 * Collects the engine's log lines in memory by installing a sink that appends to this object, from
 * construction to destruction.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Captures every log line while it lives ("tag: message"), then restores the default sink.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
      lines_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  ~LogCapture() { engine::resetLogSink(); }
  // The sink holds this object's address, so a copy would not receive lines and its destructor
  // would end the capture early.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  std::size_t count(std::string_view text) const {
    std::size_t found = 0;
    // Lines are counted, not occurrences: a line holding the text twice adds 1.
    for (const auto& line : lines_) found += line.find(text) != std::string::npos ? 1 : 0;
    return found;
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace testing_support
