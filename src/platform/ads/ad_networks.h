#pragma once
// The two ad network clients of one run, on their own root object that survives scene loads (where the
// networks' libraries keep their state). Their answers come through the run's main-thread queue
// (CallbackDelivery). A new run gets new clients: nothing of a previous run's ads survives it.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/screen_overlays.h"
#include "platform/ads/primary_ad_network.h"
#include "platform/ads/secondary_ad_network.h"

namespace engine {
class Engine;
}

namespace platform {

class AdNetworks : public engine::Component {
 public:
  // The run's clients, created with their object the first time they are asked for.
  static AdNetworks& of(engine::Engine& engine);
  // The live clients of the run in progress, or nullptr.
  static AdNetworks* instance;

  PrimaryAdNetwork& primary() { return *primary_; }
  SecondaryAdNetwork& secondary() { return *secondary_; }

  // The views both networks show now, where they are on the screen, bottom-most first: banners, then
  // the full-screen ad most recently shown while it stays (AdWorld's full_screen_seconds).
  void on_screen(std::vector<engine::ScreenOverlay>& out) const;
  static constexpr float kSecondaryBannerHeightDp = 50.0f;

  ~AdNetworks() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 private:
  std::shared_ptr<PrimaryAdNetwork> primary_;
  std::unique_ptr<SecondaryAdNetwork> secondary_;
  engine::Engine* engine_ = nullptr;
  int overlay_source_ = 0;
};

}  // namespace platform
