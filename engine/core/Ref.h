#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by nodes, actions and anything the game
// hands to the engine. An object made by a create function starts with one
// reference held by the release pool, which lets go at the end of the frame;
// so a node removed inside its own callback stays readable until then.
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++references_; }
  void release();
  // Hands one reference to the release pool (drained at the end of every frame).
  Ref* autorelease();
  int referenceCount() const { return references_; }

 protected:
  virtual ~Ref() = default;

 private:
  int references_ = 1;
};

// Owning pointer over the intrusive count.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void reset() {
    if (object_) std::exchange(object_, nullptr)->release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
  friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

 private:
  T* object_ = nullptr;
};

// The objects waiting to be let go at the end of the frame.
class ReleasePool {
 public:
  static ReleasePool& instance();
  void add(Ref* object);
  // Releases everything added so far, including what is added while draining.
  void drain();
  std::size_t pending() const;

 private:
  ReleasePool() = default;
};

}  // namespace engine
