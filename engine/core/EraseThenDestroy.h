#pragma once

#include <utility>
#include <vector>

namespace engine {

// Removes the items that match and destroys them only once the vector is whole
// again. Destroying an item may release a callback that holds the last
// reference to a node, whose destructor then walks this same vector.
template <class T, class Predicate>
void eraseThenDestroy(std::vector<T>& items, Predicate matches) {
  std::vector<T> removed;
  auto kept = items.begin();
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (matches(*it)) {
      removed.push_back(std::move(*it));
    } else {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  items.erase(kept, items.end());
  // `removed` goes here, with the vector consistent.
}

}  // namespace engine
