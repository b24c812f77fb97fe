#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {

// A copy of a list of reference-counted objects, each held until the copy
// goes, for a walk whose callbacks may change the list or let go of its
// objects. Walks over the tree make one per node, and most nodes hold a few
// children or actions: up to Inline of them need no allocation.
template <class T, std::size_t Inline = 8>
class HeldSnapshot {
 public:
  template <class Range>
  explicit HeldSnapshot(const Range& items) : size_(std::size(items)) {
    if (size_ > Inline) spilled_ = std::make_unique<T*[]>(size_);
    T** out = data();
    for (T* item : items) {
      item->retain();
      *out++ = item;
    }
  }
  HeldSnapshot(const HeldSnapshot&) = delete;
  HeldSnapshot& operator=(const HeldSnapshot&) = delete;
  ~HeldSnapshot() {
    std::for_each(begin(), end(), [](T* item) { item->release(); });
  }

  T* const* begin() const { return data(); }
  T* const* end() const { return data() + size_; }

 private:
  T** data() { return spilled_ ? spilled_.get() : inline_; }
  T* const* data() const { return spilled_ ? spilled_.get() : inline_; }

  std::size_t size_;
  T* inline_[Inline];
  std::unique_ptr<T*[]> spilled_;
};

}  // namespace engine
