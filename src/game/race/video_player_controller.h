#pragma once
// Keeps a video in step with the game's pause: normal speed while the game runs; while it is paused a
// stopped video is held at speed 0 and a playing one keeps its speed.
#include "engine/component.h"
#include "engine/video_player.h"

namespace game {

class VideoPlayerController : public engine::Component {
 public:
  engine::VideoPlayer* videoPlayer = nullptr;  // empty: the one on this object

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
