/*
 * Serves each draw from one replaceable source, created on first use as the C library's generator;
 * the seeded and scripted sources can be installed in its place.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace engine {
namespace {

class CLibraryRandom : public RandomSource {
 public:
  int next() override { return std::rand(); }
};

std::unique_ptr<RandomSource>& current() {
  static std::unique_ptr<RandomSource> source = std::make_unique<CLibraryRandom>();
  return source;
}

}  // namespace

int randMax() { return RAND_MAX; }

int rand() { return current()->next(); }

void setRandomSource(std::unique_ptr<RandomSource> source) {
  current() = source ? std::move(source) : std::make_unique<CLibraryRandom>();
}

int SeededRandom::next() {
  state_ = state_ * 1103515245u + 12345u;
  // 31 bits, the same range as the C library's rand() here.
  return static_cast<int>((state_ >> 1) & 0x7fffffffu);
}

int ScriptedRandom::next() {
  if (values_.empty()) return 0;
  // Past the end the index stays on the last value while drawn_ keeps counting: with {4, 7} the
  // third draw returns 7.
  std::size_t index = drawn_ < values_.size() ? drawn_ : values_.size() - 1;
  ++drawn_;
  return values_[index];
}

}  // namespace engine
