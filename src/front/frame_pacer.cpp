/*
 * Meters simulated frames out to the ticks of a steady clock: the caller asks frames_due once per
 * tick, runs that many frames, then calls wait_for_tick. The frame count follows the number of
 * calls and not the time measured, so a late tick adds no frames.
 */
#include "front/frame_pacer.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace front {

namespace {
constexpr double kMaxLag = 0.25;  // seconds behind real time after which the backlog is dropped

double steady_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void steady_sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
}  // namespace

FramePacer::FramePacer(double speed, int ticks_per_second)
    : FramePacer(speed, ticks_per_second, steady_now, steady_sleep) {}

FramePacer::FramePacer(double speed, int ticks_per_second, Now now, Sleep sleep)
    : speed_(speed),
      tick_(1.0 / ticks_per_second),
      now_(std::move(now)),
      sleep_(std::move(sleep)),
      allowance_(speed < 1.0 ? 1.0 - speed : 0.0) {
  if (!(speed > 0.0)) throw std::invalid_argument("the speed must be above 0");
  if (ticks_per_second <= 0) throw std::invalid_argument("ticks per second must be above 0");
  next_tick_ = now_() + tick_;
}

std::uint64_t FramePacer::frames_due() {
  allowance_ += speed_;
  // A small margin, so that 0.1 + 0.1 + ... does not lose a frame to rounding.
  const auto due = static_cast<std::uint64_t>(allowance_ + 1e-9);
  allowance_ -= static_cast<double>(due);
  frames_ += due;
  return due;
}

void FramePacer::wait_for_tick() {
  const double now = now_();
  if (now < next_tick_) sleep_(next_tick_ - now);
  // Smaller lags keep the old deadline, so the next waits return at once until the ticks have
  // caught up.
  if (now > next_tick_ + kMaxLag) next_tick_ = now;
  next_tick_ += tick_;
  ++ticks_;
}

}  // namespace front
