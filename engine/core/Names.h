#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Hashes names as views, so a map keyed by std::string is searched with a
// string_view and builds no string for it.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

// One lasting copy of each name: nodes that keep the name of what they show
// (thousands of buttons naming the same picture) share it.
const std::string& internName(std::string_view name);

}  // namespace engine
