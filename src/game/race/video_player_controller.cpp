/*
 * Derives a video's playback speed from the engine's time scale frame by frame, so while the game
 * runs a speed set elsewhere lasts only until the next update.
 */
#include "game/race/video_player_controller.h"

#include "engine/engine.h"

namespace game {

void VideoPlayerController::start() {
  if (!videoPlayer) videoPlayer = game_object().get_component<engine::VideoPlayer>();
}

void VideoPlayerController::update() {
  if (!videoPlayer) return;
  // Only a scale of exactly 0 counts as paused: at 0.5 the video still plays at 1.
  if (engine().time().time_scale() != 0.0)
    videoPlayer->playback_speed = 1.0f;
  else if (!videoPlayer->is_playing())
    videoPlayer->playback_speed = 0.0f;
}

const engine::ClassInfo& VideoPlayerController::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<VideoPlayerController>("VideoPlayerController")
                                          .field("videoPlayer", &VideoPlayerController::videoPlayer)
                                          .build();
  return ci;
}

}  // namespace game
