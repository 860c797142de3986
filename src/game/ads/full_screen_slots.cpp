/*
 * Loads full-screen ads and shows them on request. The handles and unit names live in AdsManager;
 * this class reads and replaces them, and FullScreenLoader asks the network and logs the events. A
 * load's callback stores the new handle first and then attaches the listeners. Closing an
 * interstitial leads back to request(), so the slot refills itself, while the two rewarded kinds
 * wait for another explicit call and pass a payout bridge handler to show().
 */
#include "game/ads/full_screen_slots.h"

#include "engine/engine.h"
#include "game/ads/ads_manager.h"

namespace game {

using platform::AdFormat;

// Returns references into the controller, so assigning to the handle changes the controller's own
// field. The main slot leaves the switch and takes the final return.
FullScreenSlots::Fields FullScreenSlots::fields(Slot s) const {
  switch (s) {
    case Slot::Mm:
      return {ads_.interstitialMm, ads_.primaryIntertestialMmID};
    case Slot::Ls:
      return {ads_.interstitialLs, ads_.primaryIntertestialIDForLs};
    case Slot::Pp:
      return {ads_.interstitialPp, ads_.primaryIntertestialIDForPp};
    case Slot::main:
      break;
  }
  return {ads_.interstitial, ads_.primaryIntertestialID};
}

bool FullScreenSlots::ready(Slot s) const {
  return FullScreenLoader::ready(fields(s).handle);
}

void FullScreenSlots::show_now(Slot s) {
  if (!ads_.adsEnabled) return;
  // ready() also checks that a handle is held, so the call through it can't meet null.
  if (ready(s)) fields(s).handle->show();
}

void FullScreenSlots::request(Slot s) {
  if (!ads_.adsEnabled) return;
  const FullScreenTexts& texts = s == Slot::main ? ad_texts::kInterstitial : ad_texts::kOtherInterstitial;
  loader_.load(AdFormat::interstitial, fields(s).unit, texts,
               [this, s, &texts](const FullScreenLoader::Handle& ad) {
                 fields(s).handle = ad;
                 // The close starts the next request; the empty last argument means a failed show
                 // is logged and nothing more.
                 loader_.listen(
                     *ad, texts, [this, s] { on_interstitial_closed(s); }, nullptr);
               });
}

// Slots other than main reload after every close, and so does main while adsIds is null.
void FullScreenSlots::on_interstitial_closed(Slot s) {
  // A single-request configuration loads the main slot only once.
  if (s == Slot::main && ads_.adsIds && ads_.adsIds->primarySingelInterstialRequest) return;
  request(s);
}

void FullScreenSlots::request_rewarded() {
  if (!ads_.adsEnabled) return;
  loader_.load(AdFormat::rewarded, ads_.primaryRewadedAdId, ad_texts::kRewarded,
               [this](const FullScreenLoader::Handle& ad) {
                 ads_.primaryRewardVideo = ad;
                 loader_.listen(*ad, ad_texts::kRewarded, nullptr, nullptr);
               });
}

void FullScreenSlots::show_rewarded() {
  if (!ads_.adsEnabled || !FullScreenLoader::ready(ads_.primaryRewardVideo)) return;
  ads_.primaryRewardVideo->show(ads_.payouts().primary_reward_handler());
}

void FullScreenSlots::load_rewarded_interstitial() {
  if (ads_._rewardedInterstitialAd) destroy_rewarded_interstitial();
  ads_.engine().log().info("Loading rewarded interstitial ad.");
  loader_.load(AdFormat::rewarded_interstitial, ads_.primaryRewardedIntersitialID,
               ad_texts::kRewardedInterstitial, [this](const FullScreenLoader::Handle& ad) {
                 ads_._rewardedInterstitialAd = ad;
                 // One action serves both the close and a failed show, so the panel goes away even
                 // if the ad never opened.
                 auto panel_closed = [this] { ads_.payouts().close_rewarded_interstitial_panel(); };
                 loader_.listen(*ad, ad_texts::kRewardedInterstitial, panel_closed, panel_closed);
               });
}

void FullScreenSlots::destroy_rewarded_interstitial() {
  if (!ads_._rewardedInterstitialAd) return;
  ads_.engine().log().info("Destroying rewarded interstitial ad.");
  ads_._rewardedInterstitialAd->destroy();
  // Dropping the handle makes ready() false and turns a second destroy into a no-op.
  ads_._rewardedInterstitialAd.reset();
}

void FullScreenSlots::show_rewarded_interstitial() {
  if (FullScreenLoader::ready(ads_._rewardedInterstitialAd)) {
    ads_._rewardedInterstitialAd->show(ads_.payouts().rewarded_interstitial_handler());
    return;
  }
  ads_.payouts().turn_off_when_not_ready();
  ads_.engine().log().error("Rewarded interstitial ad is not ready yet.");
}

}  // namespace game
