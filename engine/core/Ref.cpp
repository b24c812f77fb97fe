/*
 * Deletes objects when their count reaches zero and holds the list of references that drain()
 * gives back.
 */
#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& poolEntries() {
  static std::vector<Ref*> entries;
  return entries;
}

}  // namespace

void Ref::release() {
  assert(references_ > 0);
  if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
  ReleasePool::instance().add(this);
  return this;
}

ReleasePool& ReleasePool::instance() {
  static ReleasePool pool;
  return pool;
}

// An object added twice is listed twice and loses two references at the drain.
void ReleasePool::add(Ref* object) { poolEntries().push_back(object); }

void ReleasePool::drain() {
  auto& entries = poolEntries();
  // Releasing may destroy objects whose destructors add to the pool again.
  while (!entries.empty()) {
    std::vector<Ref*> batch;
    // Swapping first lets destructors append to entries without invalidating the loop over batch.
    batch.swap(entries);
    for (Ref* object : batch) object->release();
  }
}

std::size_t ReleasePool::pending() const { return poolEntries().size(); }

}  // namespace engine
