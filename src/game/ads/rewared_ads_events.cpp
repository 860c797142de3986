/*
 * Relays the controller's earned-reward notification to a scene event. Enabling schedules the
 * subscription, and disabling or destroying removes it; this object's address is the key for both,
 * so a repeated subscription replaces the earlier one instead of paying twice.
 */
#include "game/ads/rewared_ads_events.h"

#include "game/ads/ads_manager.h"

namespace game {

namespace {
constexpr const char* kSubscribe = "subscribe";
constexpr double kSubscribeDelay = 1.0;  // game time
}  // namespace

void RewaredAdsEvents::on_enable() {
  invoke(
      kSubscribe, [this] { subscribe(); }, kSubscribeDelay);
}

void RewaredAdsEvents::on_disable() {
  // A subscription still pending would otherwise arrive while disabled and pay from a hidden screen.
  cancel_invoke(kSubscribe);
  unsubscribe();
}

void RewaredAdsEvents::on_destroy() {
  // The stored callback captures this, so it must leave the controller's list before the object is
  // gone.
  unsubscribe();
}

void RewaredAdsEvents::subscribe() {
  if (AdsManager::Instance)
    AdsManager::Instance->OnUserEarnedReward.add(this, [this] { OnRewardedAdsDisplayed(); });
}

void RewaredAdsEvents::unsubscribe() {
  if (AdsManager::Instance) AdsManager::Instance->OnUserEarnedReward.remove(this);
}

void RewaredAdsEvents::ShowRewaredAd() {
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardedAds();
}

void RewaredAdsEvents::OnRewardedAdsDisplayed() {
  onRewardedAdsDisplayed.invoke();
}

const engine::ClassInfo& RewaredAdsEvents::info() {
  using R = RewaredAdsEvents;
  // The bound field reports how many actions the event holds, not the event itself.
  static const engine::ClassInfo ci =
      engine::ClassBuilder<R>("RewaredAdsEvents")
          .op("ShowRewaredAd", &R::ShowRewaredAd)
          .op("OnRewardedAdsDisplayed", &R::OnRewardedAdsDisplayed)
          .field("onRewardedAdsDisplayed",
                 [](const R& r) { return static_cast<std::int64_t>(r.onRewardedAdsDisplayed.size()); })
          .build();
  return ci;
}

}  // namespace game
