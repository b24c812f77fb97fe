#pragma once

#include <utility>
#include <vector>

namespace engine {

// Moves the items that match to the end of `removed`, keeping the others in
// order, without destroying anything.
template <class T, class Predicate>
void moveOutIf(std::vector<T>& items, Predicate matches, std::vector<T>& removed) {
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
}

// Removes the items that match and destroys them only once the vector is whole
// again. Destroying an item may release a callback that holds the last
// reference to a node, whose destructor then walks this same vector.
template <class T, class Predicate>
void eraseThenDestroy(std::vector<T>& items, Predicate matches) {
  std::vector<T> removed;
  moveOutIf(items, matches, removed);
  // `removed` goes here, with the vector consistent.
}

}  // namespace engine
