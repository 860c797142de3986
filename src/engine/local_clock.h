#pragma once
// The device's local wall clock, simulated: it starts at a set date and runs with the run's real time;
// scripts move it forward or back like a player changing the phone's clock.
#include <cstdint>
#include <string>

namespace engine {

class LocalClock {
 public:
  // Seconds since 1970-01-01T00:00:00 in local time (the simulated device has no time zone of its own).
  std::int64_t now() const { return base_ + static_cast<std::int64_t>(elapsed_); }
  void set(std::int64_t seconds) {
    base_ = seconds;
    elapsed_ = 0.0;
  }
  void shift(std::int64_t seconds) { base_ += seconds; }
  void advance(double real_seconds) { elapsed_ += real_seconds; }

  // "YYYY-MM-DDTHH:MM:SS" both ways; parse returns false on a malformed or impossible date.
  static std::string format_iso(std::int64_t seconds);
  static bool parse_iso(const std::string& text, std::int64_t& seconds);

 private:
  std::int64_t base_ = 1'798'761'600;  // 2027-01-01T00:00:00
  double elapsed_ = 0.0;
};

}  // namespace engine
