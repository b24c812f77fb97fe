#pragma once

#include <array>
#include <cstddef>

// A fixed array of ints that all start at one value (-1 for "no cell", and the like).
template <std::size_t N>
constexpr std::array<int, N> filledArray(int value) {
  std::array<int, N> values{};
  for (auto& entry : values) entry = value;
  return values;
}
