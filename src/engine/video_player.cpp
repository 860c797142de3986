/*
 * Keeps a playback position and reports when it reaches the end. The controls set a playing flag,
 * and update moves the position only while that flag is set; enabling and disabling the component
 * go through the same play and stop.
 */
#include "engine/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

void VideoPlayer::play() {
  if (time_ >= length) time_ = 0.0;
  playing_ = true;
}

void VideoPlayer::stop() {
  playing_ = false;
  time_ = 0.0;
}

void VideoPlayer::set_time(double t) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  time_ = std::clamp(t, 0.0, std::max(length, 0.0));
}

void VideoPlayer::on_enable() {
  if (play_on_awake) play();
}

void VideoPlayer::update() {
  if (!playing_) return;
  time_ += engine().time().unscaled_delta_time() * playback_speed;
  if (time_ < length) return;
  if (is_looping && length > 0.0) {
    // Keeps the overshoot: with length 10, a position of 10.2 continues at 0.2. Passing several
    // ends in one frame still notifies once.
    time_ = std::fmod(time_, length);
  } else {
    time_ = length;
    playing_ = false;
  }
  // Copied so a listener may add another while the loop runs. Position and flag are already
  // settled, so a listener's play or stop holds.
  const auto run = loop_point_reached_;
  for (const auto& l : run) l(*this);
}

const ClassInfo& VideoPlayer::info() {
  static const ClassInfo ci = ClassBuilder<VideoPlayer>("VideoPlayer")
                                  .op("play", &VideoPlayer::play)
                                  .op("pause", &VideoPlayer::pause)
                                  .op("stop", &VideoPlayer::stop)
                                  .field("clip", &VideoPlayer::clip)
                                  .field("length", &VideoPlayer::length)
                                  .field("time", [](const VideoPlayer& v) { return v.time(); })
                                  .field("playing", [](const VideoPlayer& v) { return v.is_playing(); })
                                  .field("playback_speed", &VideoPlayer::playback_speed)
                                  .field("is_looping", &VideoPlayer::is_looping)
                                  .build();
  return ci;
}

}  // namespace engine
