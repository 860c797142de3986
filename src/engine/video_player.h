#pragma once
// A video on real frame time: while playing, the position moves by each frame's real duration times
// playback_speed. Reaching the end tells the loop_point_reached listeners, then wraps (looping) or
// stops on the last frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  std::string clip;
  double length = 0.0;  // seconds at speed 1
  float playback_speed = 1.0f;
  bool is_looping = false;
  bool play_on_awake = true;  // plays whenever the component becomes enabled

  // From the current position; a video that had ended starts again from the beginning.
  void play();
  void pause() { playing_ = false; }
  void stop();  // back to the beginning
  bool is_playing() const { return playing_; }
  double time() const { return time_; }
  void set_time(double t);  // clamped to 0..length

  void add_loop_point_listener(std::function<void(VideoPlayer&)> listener) {
    loop_point_reached_.push_back(std::move(listener));
  }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override { stop(); }
  void update() override;

 private:
  bool playing_ = false;
  double time_ = 0.0;
  std::vector<std::function<void(VideoPlayer&)>> loop_point_reached_;
};

}  // namespace engine
