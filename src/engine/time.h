#pragma once
// The simulated clocks of a run. The engine samples them once per frame; game code never reads the host
// clock.
#include <cstdint>

namespace engine {

class Time {
 public:
  double time() const { return time_; }  // scaled game time since the run began, seconds
  double unscaled_time() const { return unscaled_time_; }
  double delta_time() const { return delta_time_; }  // 0 while the time scale is 0
  double unscaled_delta_time() const { return unscaled_delta_time_; }
  double time_scale() const { return time_scale_; }
  // Takes effect from the next frame's delta on; negative scales are treated as 0.
  void set_time_scale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }
  double fixed_delta_time() const { return fixed_delta_time_; }
  std::uint64_t frame_count() const { return frame_count_; }

 private:
  friend class Engine;
  void advance(double frame_seconds) {
    ++frame_count_;
    unscaled_delta_time_ = frame_seconds;
    unscaled_time_ += frame_seconds;
    delta_time_ = frame_seconds * time_scale_;
    time_ += delta_time_;
  }

  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double delta_time_ = 0.0;
  double unscaled_delta_time_ = 0.0;
  double time_scale_ = 1.0;
  double fixed_delta_time_ = 0.02;
  std::uint64_t frame_count_ = 0;
};

}  // namespace engine
