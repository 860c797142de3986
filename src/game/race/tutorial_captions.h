#pragma once
// Over the level-0 tutorial video, how to play, a card at a time as the video runs: steering, the
// pedals, then NOS. Its object holds one child per card, in order; while the video is active each card
// shows for an equal share of the video's length, and all hide when the video is not showing.
#include "engine/component.h"

namespace engine {
class VideoPlayer;
}

namespace game {

class TutorialCaptions : public engine::Component {
 public:
  engine::VideoPlayer* video = nullptr;

  // The card showing now, from 0; -1 while none is.
  int shown = -1;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
