#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Every draw the game makes goes through one source, so tests can seed it or
// script it. The default is the C library's rand(), never seeded by the game.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A non-negative number in [0, randMax()].
  virtual int next() = 0;
};

// Largest value a source returns (the C library's RAND_MAX).
int randMax();

// The platform's rand(): the installed source's next value.
int rand();

// Replaces the source; null restores the C library's rand().
void setRandomSource(std::unique_ptr<RandomSource> source);

// A deterministic source for tests and the driver (a 31-bit linear congruential generator).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
  int next() override;

 private:
  std::uint32_t state_;
};

// Plays back a fixed sequence, then repeats its last value (0 when empty).
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
  int next() override;
  std::size_t drawn() const { return drawn_; }

 private:
  std::vector<int> values_;
  std::size_t drawn_ = 0;
};

}  // namespace engine
