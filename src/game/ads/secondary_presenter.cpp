/*
 * Passes the controller's secondary ad requests to the network and handles the events that come
 * back. bind must run first: initialize, load_placements and show_rewarded all hand over
 * listener_, which is null until then. Placement and game identifiers are read from the controller
 * at each call, so a changed value counts from the next request on.
 */
#include "game/ads/secondary_presenter.h"

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/secondary_ad_script.h"
#include "platform/ads/ad_networks.h"

namespace game {

using Kind = SecondaryAdEvent::Kind;

platform::SecondaryAdNetwork& SecondaryPresenter::network() {
  return platform::AdNetworks::of(ads_.engine()).secondary();
}

// The handler keeps a bare this, so the poster must be revoked before this presenter goes away.
void SecondaryPresenter::bind() {
  listener_ =
      std::make_shared<SecondaryListenerBridge>([this](const SecondaryAdEvent& e) { on_event(e); }, poster_);
}

void SecondaryPresenter::initialize() {
  platform::MetaData consent{"gdpr", {}};
  consent.Set("consent", "true");
  // The consent record is set before Initialize so that the network already has it when it starts.
  network().SetMetaData(consent);
  network().Initialize(ads_.secondaryGameID, ads_.secondaryTestAds, listener_);
}

void SecondaryPresenter::load_placements() {
  network().Load(ads_.InterstialsAdsPlaceMentID, listener_);
  network().Load(ads_.RewardedPlacementId, listener_);
}

bool SecondaryPresenter::initialized() {
  return network().IsInitialized();
}

void SecondaryPresenter::show_interstitial() {
  if (SecondaryAdScript::Instance) SecondaryAdScript::Instance->ShowIntertitialSecondary();
}

void SecondaryPresenter::show_rewarded() {
  network().Show(ads_.RewardedPlacementId, listener_);
}

void SecondaryPresenter::hide_banner() {
  if (network().BannerIsLoaded()) network().HideBanner();
}

void SecondaryPresenter::on_event(const SecondaryAdEvent& e) {
  auto& log = ads_.engine().log();
  switch (e.kind) {
    case Kind::initialized:
      log.info("Secondary ad network initialization complete.");
      break;
    case Kind::initialization_failed:
      log.info("Secondary ad network initialization failed: " + e.error + " - " + e.message);
      break;
    case Kind::load_failed:
      log.info("Error loading Ad Unit: " + e.placement + " - " + e.error + " - " + e.message);
      break;
    case Kind::show_failed:
      log.info("Error showing Ad Unit " + e.placement + ": " + e.error + " - " + e.message);
      break;
    case Kind::show_completed:
      // Both tests must pass before a payout: a show of another placement, or one that ended in
      // any state but completed, neither pays nor loads here.
      if (e.placement != ads_._adUnitId || e.state != platform::ShowCompletionState::completed) break;
      ads_.payouts().pay_secondary_completion();
      // Requests the same placement again so that an ad can be ready for the next rewarded show.
      network().Load(ads_._adUnitId, listener_);
      break;
    case Kind::loaded:
    case Kind::show_started:
    case Kind::show_clicked:
      break;
  }
}

}  // namespace game
