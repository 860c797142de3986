#pragma once
// Joins a scene to the primary network's rewarded ads: starts one on request, and while enabled
// (from 1 s after its enable) raises its scene event whenever the controller reports an earned reward.
#include "engine/component.h"
#include "game/ads/scene_event.h"

namespace game {

class RewaredAdsEvents : public engine::Component {
 public:
  SceneEvent onRewardedAdsDisplayed;  // usually RewardManager.OnEndRewardedAds, so both networks pay alike

  void ShowRewaredAd();
  void OnRewardedAdsDisplayed();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void subscribe();
  void unsubscribe();
};

}  // namespace game
