/*
 * Keeps one app-open ad in the controller's _appOpenAd and _expireTime. An arriving ad is stored,
 * stamped with an expiry and given a listener whose close event calls load() again, so the cycle
 * renews itself. App state changes come in separately through subscribe(), which hands them to the
 * controller's OnAppStateChanged.
 */
#include "game/ads/app_open_slot.h"

#include <cstdint>

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "platform/ads/ad_networks.h"

namespace game {

void AppOpenSlot::load() {
  if (ads_._appOpenAd) destroy();
  loader_.load(platform::AdFormat::app_open, ads_.appOpenId, ad_texts::kAppOpen,
               [this](const FullScreenLoader::Handle& ad) {
                 ads_._appOpenAd = ad;
                 // Counted from arrival, not from the request. With a TIMEOUT of 60, an ad that
                 // arrives at 1000 can be shown at 1059 but not at 1060.
                 ads_._expireTime =
                     ads_.engine().application().clock().now() + static_cast<std::int64_t>(ads_.TIMEOUT);
                 // On close, load() first destroys the shown ad, which is still held here. A
                 // failed opening is only logged, since no handler is passed.
                 loader_.listen(
                     *ad, ad_texts::kAppOpen, [this] { load(); }, nullptr);
               });
}

void AppOpenSlot::destroy() {
  if (!ads_._appOpenAd) return;
  ads_.engine().log().info("Destroying app open ad.");
  ads_._appOpenAd->destroy();
  ads_._appOpenAd.reset();
}

bool AppOpenSlot::showable() const {
  return FullScreenLoader::ready(ads_._appOpenAd) &&
         ads_.engine().application().clock().now() < ads_._expireTime;
}

void AppOpenSlot::show_if_available() {
  if (showable()) {
    ads_.engine().log().info("Showing app open ad.");
    ads_._appOpenAd->show();
    return;
  }
  ads_.engine().log().error("App open ad is not ready yet.");
}

bool AppOpenSlot::wants_show_on(platform::AppState state) const {
  if (state != platform::AppState::Foreground) return false;
  if (ads_.engine().application().internet_reachability() == engine::Reachability::none) return false;
  const std::string& scene = ads_.engine().active_scene_name();
  return scene != "AdsInitialization" && scene != "Splash";
}

void AppOpenSlot::subscribe() {
  // A non-zero id means already subscribed; registering again would deliver each change twice.
  if (subscription_) return;
  subscription_ = platform::AdNetworks::of(ads_.engine())
                      .primary()
                      .subscribe_app_state(poster_.wrap<platform::AppState>(
                          [this](platform::AppState state) { ads_.OnAppStateChanged(state); }));
}

void AppOpenSlot::unsubscribe() {
  // The notification would otherwise outlive the controller it calls.
  if (subscription_ && platform::AdNetworks::instance)
    platform::AdNetworks::instance->primary().unsubscribe_app_state(subscription_);
  // Zero lets a later subscribe() register again.
  subscription_ = 0;
}

}  // namespace game
