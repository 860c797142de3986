/*
 * Maps raw 64-bit draws to integers and floats. An integer draw first hands out any queued forced
 * value as it is, without advancing the generator.
 */
#include "engine/random.h"

namespace engine {

int Random::range(int min, int max) {
  if (!forced_.empty()) {
    int v = forced_.front();
    forced_.pop_front();
    return v;
  }
  if (max <= min) return min;
  // Widened before subtracting because max - min can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps the draw exactly uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t raw;
  do {
    raw = next_raw();
  } while (raw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

double Random::value() {
  return static_cast<double>(next_raw() >> 11) * 0x1.0p-53;
}

float Random::range(float min, float max) {
  // The cast to float can round a value just below 1 up to 1, so max itself can come out.
  return min + static_cast<float>(value()) * (max - min);
}

}  // namespace engine
