#pragma once
// Real-time pacing of a fixed-step simulation: the display ticks 60 times a second and each tick lets
// `speed` simulated frames run (a fraction carries over), so --speed 4 plays four frames per picture.
// A stall longer than a quarter second is not caught up: the game slows down instead of racing ahead.
#include <cstdint>
#include <functional>

namespace front {

class FramePacer {
 public:
  using Now = std::function<double()>;        // seconds on a monotonic clock
  using Sleep = std::function<void(double)>;  // sleeps that many seconds

  explicit FramePacer(double speed, int ticks_per_second = 60);
  FramePacer(double speed, int ticks_per_second, Now now, Sleep sleep);

  // The simulated frames this tick's picture holds; the first tick holds at least one, so there is a
  // frame to show.
  std::uint64_t frames_due();
  // Sleeps until the next tick.
  void wait_for_tick();

  double speed() const { return speed_; }
  std::uint64_t frames() const { return frames_; }
  std::uint64_t ticks() const { return ticks_; }

 private:
  double speed_;
  double tick_;
  Now now_;
  Sleep sleep_;
  double next_tick_ = 0.0;
  double allowance_;
  std::uint64_t frames_ = 0;
  std::uint64_t ticks_ = 0;
};

}  // namespace front
