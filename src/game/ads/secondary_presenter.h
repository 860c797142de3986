#pragma once
// The controller's use of the secondary network: starting it with the consent record, keeping its two
// placements loaded, its interstitial (through the secondary presenter object) and rewarded shows, its
// banner switch, and its callbacks, which log and pay a completed rewarded show.
#include <memory>

#include "engine/frame_post.h"
#include "game/ads/secondary_listener_bridge.h"

namespace platform {
class SecondaryAdNetwork;
}

namespace game {

class AdsManager;

class SecondaryPresenter {
 public:
  SecondaryPresenter(AdsManager& ads, const engine::FramePost& poster) : ads_(ads), poster_(poster) {}

  // Creates the listener; call when the controller wakes and its poster is bound.
  void bind();
  void initialize();
  void load_placements();
  bool initialized();

  // The secondary presenter object's interstitial, if that object exists.
  void show_interstitial();
  void show_rewarded();
  void hide_banner();

 private:
  platform::SecondaryAdNetwork& network();
  void on_event(const SecondaryAdEvent& event);

  AdsManager& ads_;
  const engine::FramePost& poster_;
  std::shared_ptr<SecondaryListenerBridge> listener_;
};

}  // namespace game
