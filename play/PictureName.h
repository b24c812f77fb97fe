#pragma once

#include <cstdio>
#include <string>

// A numbered picture name or text ("Fruit%d.png", "%d"), formatted into a
// 64-byte buffer as the game formats every numbered name.
inline std::string pictureName(const char* pattern, int number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, number);
  return buffer;
}
