#pragma once
// The controller's real-time waits: each show waits in front of the ad (the network gets time to fill
// the slot while an overlay covers the screen) and lets the overlay linger briefly after it. Real time,
// so a paused game still reaches its ad. The controller runs the returned routines.
#include <functional>

#include "engine/task.h"
#include "game/ads/full_screen_slots.h"

namespace engine {
class SceneObject;
}

namespace game {

class AdsManager;

class AdWaits {
 public:
  explicit AdWaits(AdsManager& ads) : ads_(ads) {}

  // 0.2 s, then the slot's ad if it is still ready.
  engine::Task interstitial(FullScreenSlots::Slot s);
  // 0.2 s, then the secondary network's interstitial.
  engine::Task secondary_interstitial();
  // A fresh load under the reward overlay, 5 s, then the primary video or else the secondary one.
  engine::Task rewarded();
  // A fresh load under the reward overlay, 6 s, then the ad or else the panels off.
  engine::Task rewarded_interstitial();
  // A fresh load under the app-open overlay, 7 s, then the ad if it is showable.
  engine::Task app_open();
  // The loading overlay with the big banner, for 6 s.
  engine::Task loading_overlay();

 private:
  // Under the overlay: `load`, the wait, `show`, a short linger, the overlay off.
  engine::Task covered(engine::SceneObject* AdsManager::*overlay, double seconds, std::function<void()> load,
                       std::function<void()> show);

  AdsManager& ads_;
};

}  // namespace game
