#pragma once
// Placement component: the big banner is shown while its screen is enabled and hidden when it is
// disabled. The size and anchor it records change nothing on screen: the banner keeps the ones it was
// created with.
#include <cstdint>

#include "engine/component.h"
#include "platform/ads/ad_types.h"

namespace game {

class PrimaryBigBannerAd : public engine::Component {
 public:
  platform::AdPosition adPosition = platform::AdPosition::BottomLeft;
  std::int32_t bannerstyle = 2;  // 0 standard banner, 1 smart banner, 2 medium rectangle
  platform::AdSize size;
  static PrimaryBigBannerAd* instance;  // registered at its first frame

  // Sets `size` from `bannerstyle`; any other style leaves it as it was.
  void setBannerSize();

  ~PrimaryBigBannerAd() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override { instance = this; }
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
};

}  // namespace game
