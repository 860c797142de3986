#pragma once
// The run's one source of uniform random numbers. Seeded, and the mapping from raw draws to ranges is
// our own, so a seed gives the same sequence on every standard library.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
  void seed(std::uint64_t seed) { generator_.seed(seed); }

  // Uniform integer in [min, max); min when the range is empty.
  int range(int min, int max);
  // Uniform float in [min, max].
  float range(float min, float max);
  // Uniform in [0, 1).
  double value();

  // The next integer draws return these values, in order, whatever their range (a test's way to pick a draw).
  void force_next(int value) { forced_.push_back(value); }

 private:
  std::uint64_t next_raw() { return generator_(); }
  std::mt19937_64 generator_;
  std::deque<int> forced_;
};

}  // namespace engine
