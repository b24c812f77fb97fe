#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace engine {

// An ordered list of pointers that keeps up to Inline of them in itself and
// moves to the heap only beyond that. Most nodes hold a child or two and run
// one action at a time: their lists cost no allocation, and a walk over the
// tree reads them without leaving the node's own memory.
template <class T, std::size_t Inline>
class InlineList {
  static_assert(std::is_pointer_v<T>, "the list holds pointers");
  static_assert(Inline >= 1);

 public:
  InlineList() = default;
  InlineList(const InlineList&) = delete;
  InlineList& operator=(const InlineList&) = delete;
  ~InlineList() { freeSpilled(); }

  T* data() { return spilled() ? heap_ : inline_; }
  const T* data() const { return spilled() ? heap_ : inline_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  std::reverse_iterator<const T*> rbegin() const { return std::reverse_iterator<const T*>(end()); }
  std::reverse_iterator<const T*> rend() const { return std::reverse_iterator<const T*>(begin()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T operator[](std::size_t i) const { return data()[i]; }
  T front() const { return data()[0]; }
  T back() const { return data()[size_ - 1]; }

  void push_back(T item) {
    if (size_ == capacity_) grow();
    data()[size_++] = item;
  }

  // Removes the item at `at`, keeping the order of the rest.
  void erase(const T* at) {
    T* items = data();
    const std::size_t index = static_cast<std::size_t>(at - items);
    std::copy(items + index + 1, items + size_, items + index);
    --size_;
  }

  // Removes the first item equal to `item`; false when there is none.
  bool eraseFirst(T item) {
    const T* at = std::find(begin(), end(), item);
    if (at == end()) return false;
    erase(at);
    return true;
  }

  // Empties the list and gives back any heap storage it had.
  void clear() {
    freeSpilled();
    size_ = 0;
    capacity_ = Inline;
  }

 private:
  bool spilled() const { return capacity_ > Inline; }

  void grow() {
    const std::uint32_t capacity = capacity_ * 2;
    T* items = new T[capacity];
    std::copy(begin(), end(), items);
    freeSpilled();
    heap_ = items;
    capacity_ = capacity;
  }

  void freeSpilled() {
    if (spilled()) delete[] heap_;
  }

  union {
    T inline_[Inline];
    T* heap_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = Inline;
};

}  // namespace engine
