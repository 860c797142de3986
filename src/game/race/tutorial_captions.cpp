/*
 * Turns the played share of the video into a child index and activates only that child, working
 * everything out afresh on each update.
 */
#include "game/race/tutorial_captions.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/video_player.h"

namespace game {

void TutorialCaptions::update() {
  const std::size_t cards = game_object().child_count();
  const bool showing =
      video && video->game_object().active_in_hierarchy() && video->length > 0.0 && cards > 0;
  shown = -1;
  if (showing) {
    const double share = video->time() / video->length;
    // With 3 cards and a 30 s video, 12 s gives 0.4 * 3 = 1.2, so card 1. At the very end the
    // share is 1 and gives 3, which the clamp brings back to card 2.
    shown = std::clamp(static_cast<int>(share * static_cast<double>(cards)), 0, static_cast<int>(cards) - 1);
  }
  for (std::size_t i = 0; i < cards; ++i) game_object().child(i).set_active(static_cast<int>(i) == shown);
}

const engine::ClassInfo& TutorialCaptions::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<TutorialCaptions>("TutorialCaptions")
                                          .field("video", &TutorialCaptions::video)
                                          .field("shown", &TutorialCaptions::shown)
                                          .build();
  return ci;
}

}  // namespace game
