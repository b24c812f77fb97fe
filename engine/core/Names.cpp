#include "engine/core/Names.h"

#include <unordered_set>

namespace engine {

const std::string& internName(std::string_view name) {
  // Elements of a node-based set never move; the names are few (the assets'
  // own), so they stay for the life of the program.
  static std::unordered_set<std::string, NameHash, std::equal_to<>> names;
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return *it;
}

}  // namespace engine
