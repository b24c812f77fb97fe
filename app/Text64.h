#pragma once

#include <string>
#include <string_view>

// Numbers shown on screen, numbered file names and numbered keys are
// formatted printf-style into 64-byte buffers; a longer result is cut there.
struct Text64 {
  char text[64];

  const char* c_str() const { return text; }
  std::string str() const { return text; }
  operator std::string_view() const { return text; }
};

[[gnu::format(printf, 1, 2)]] Text64 format64(const char* format, ...);
