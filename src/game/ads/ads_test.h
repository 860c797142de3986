#pragma once
// A developer's test panel: shows the held app-open ad at its first frame; its buttons try each ad.
#include "engine/component.h"

namespace game {

class AdsTest : public engine::Component {
 public:
  void TopBannerPrimary();
  void ShowBigBanner();
  void ShowInterstialAds();
  void Empty() {}
  void ShowRewardedAds();
  void ShowAppOpen();
  void TopAdeptiveBanner();
  void HideBigBanner();
  void DestroyBanner();
  void ShowIntertitialSecondary();
  void ShowSecondaryRewardedVideo();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
};

}  // namespace game
