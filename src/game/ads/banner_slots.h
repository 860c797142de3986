#pragma once
// The controller's banner views: the adaptive one, the big (medium rectangle) one and the small new
// one. A view is replaced only after the old one is destroyed, and every view's events are logged on
// the frame thread; the big and the small view stay hidden once loaded until a screen shows them.
#include <memory>
#include <string>

#include "engine/frame_post.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"

namespace game {

class AdsManager;

class BannerSlots {
 public:
  BannerSlots(AdsManager& ads, const engine::FramePost& poster) : ads_(ads), poster_(poster) {}

  void request_adaptive();
  void top_adaptive();
  void top_banner_primary();
  void request_big();
  void request_small_new();

  void listen_adaptive();
  void listen_big();
  void listen_small_new();

  // Every view the controller filled, destroyed; for the controller's end.
  void destroy_all();

 private:
  void replace(std::shared_ptr<platform::BannerView>& view, const std::string& unit, platform::AdSize size,
               platform::AdPosition position);
  void listen(platform::BannerView& view, bool adaptive, bool hide_when_loaded);

  AdsManager& ads_;
  const engine::FramePost& poster_;
};

}  // namespace game
