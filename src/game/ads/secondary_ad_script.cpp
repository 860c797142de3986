/*
 * Drives the secondary ad network: takes the identifiers, initialises the network, loads and shows
 * its placements, and pays for completed rewarded ads. Waking creates the listener and reads the
 * identifiers, and start() then initialises the network with them. Network events come back
 * through the listener and the poster to on_network_event(), which reports them and, for a
 * completed show of _adUnitId, calls the reward manager and loads the next ad.
 */
#include "game/ads/secondary_ad_script.h"

#include "engine/engine.h"
#include "engine/run_statics.h"
#include "game/ads/ads_ids.h"
#include "game/ads/reward_manager.h"
#include "platform/ads/ad_networks.h"

namespace game {

Notification<std::string> SecondaryAdScript::OnDebugLog;
namespace {
// The flag exists for its initialiser, which registers the clearing of OnDebugLog. The list is
// static and outlives a run, so without this it would keep callbacks from the previous one.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { SecondaryAdScript::OnDebugLog.clear(); });
}  // namespace
SecondaryAdScript* SecondaryAdScript::Instance = nullptr;

platform::SecondaryAdNetwork& SecondaryAdScript::network() {
  return platform::AdNetworks::of(engine()).secondary();
}

void SecondaryAdScript::awake() {
  game_object().dont_destroy_on_load();
  poster_.bind(engine().main_thread());
  // The callback captures this and is handed over by the poster, which is bound to the main thread
  // just before.
  listener_ = std::make_shared<SecondaryListenerBridge>(
      [this](const SecondaryAdEvent& e) { on_network_event(e); }, poster_);
  network().Load(VIDEO_PLACEMENT, listener_);
  // Gives the paying placement the default value first, so it is set even when take_identifiers()
  // finds nothing and returns early.
  _adUnitId = REWARDED_VIDEO_PLACEMENT;
  take_identifiers();
}

// Prefers the registered AdsIDS and falls back to loading one from the resources. If neither
// exists, the identifiers keep their present values.
void SecondaryAdScript::take_identifiers() {
  auto& log = engine().log();
  const AdsIDS* ids = AdsIDS::instance;
  const bool registered = ids != nullptr;
  if (registered) {
    log.info("AdsIDS.instance Has Been Found");
  } else {
    log.info("AdsIDS.instance cannot be found");
    ids = AdsIDS::Load(engine().resources());
    if (!ids) return;
  }
  GAME_ID = ids->secondaryGameID;
  VIDEO_PLACEMENT = ids->InterstialPlaceMentID;
  REWARDED_VIDEO_PLACEMENT = ids->RewardedPlacementId;
  BANNER_PLACEMENT = ids->placementIdBanner;
  // The paying placement follows the configured one; left at the default, the presenter's own rewarded
  // shows of the configured placement would never pay.
  _adUnitId = REWARDED_VIDEO_PLACEMENT;
  if (!registered) log.info("AdsIDS.instance Has Been Re Assigned and Managed Successfully");
}

void SecondaryAdScript::start() {
  if (network().IsSupported())
    DebugLog(std::string(platform::SecondaryAdNetwork::platform_name()) + " supported by Advertisement");
  // Initialisation uses the GAME_ID found while waking, and the first rewarded load follows it.
  network().Initialize(GAME_ID, testMode, listener_);
  network().Load(_adUnitId, listener_);
  // Registered here and not in awake(), so callers find Instance null until this component has
  // started.
  Instance = this;
}

void SecondaryAdScript::on_destroy() {
  // The listener's callback captures this, so the poster is revoked before the object goes away.
  poster_.revoke();
  if (Instance == this) Instance = nullptr;
}

SecondaryAdScript::~SecondaryAdScript() {
  // Covers destruction without the on_destroy hook; after the hook has run, the Instance check
  // finds nothing left to clear.
  poster_.revoke();
  if (Instance == this) Instance = nullptr;
}

void SecondaryAdScript::ShowIntertitialSecondary() {
  // No readiness check: a show the network cannot serve comes back as a show failure.
  network().Show(VIDEO_PLACEMENT, listener_);
  // Asks for the next ad straight after the show, because the completion branch reloads _adUnitId
  // alone.
  network().Load(VIDEO_PLACEMENT, listener_);
}

void SecondaryAdScript::LoadNonRewardedAd() {
  network().Load(VIDEO_PLACEMENT, listener_);
}
void SecondaryAdScript::LoadRewardedAd() {
  network().Load(REWARDED_VIDEO_PLACEMENT, listener_);
}
void SecondaryAdScript::ShowRewardedAd() {
  network().Show(REWARDED_VIDEO_PLACEMENT, listener_);
}
void SecondaryAdScript::ShowSecondaryRewardedVideo() {
  // Passes no listener, unlike ShowRewardedAd(), so this component isn't told how the show ends.
  network().Show(REWARDED_VIDEO_PLACEMENT, nullptr);
}

void SecondaryAdScript::ToggleBanner() {
  // Keeps the state from before the flip: with showBanner false, the call sets it to true and
  // shows the banner.
  const bool was_on = showBanner;
  showBanner = !showBanner;
  if (was_on)
    network().HideBanner();
  else
    network().ShowBanner(BANNER_PLACEMENT);
}

// start() passes GAME_ID to the network, so a change made after that updates the field without
// initialising again.
void SecondaryAdScript::OnGameIDFieldChanged(std::string text) {
  GAME_ID = std::move(text);
}

void SecondaryAdScript::DebugLog(std::string text) {
  // Subscribers are raised before the log call, which moves the text away.
  if (!OnDebugLog.empty()) OnDebugLog.raise(text);
  engine().log().info(std::move(text));
}

void SecondaryAdScript::on_network_event(const SecondaryAdEvent& e) {
  using Kind = SecondaryAdEvent::Kind;
  switch (e.kind) {
    case Kind::initialized:
      DebugLog("Init Success");
      break;
    case Kind::initialization_failed:
      DebugLog("Init Failed: [" + e.error + "]: " + e.message);
      break;
    case Kind::loaded:
      DebugLog("Load Success: " + e.placement);
      break;
    case Kind::load_failed:
      DebugLog("Load Failed: [" + e.error + ":" + e.placement + "] " + e.message);
      break;
    case Kind::show_failed:
      DebugLog("Show Failed: [" + e.error + "] " + e.message);
      break;
    case Kind::show_started:
      DebugLog("Show Started: " + e.placement);
      break;
    case Kind::show_clicked:
      DebugLog("Show Clicked: " + e.placement);
      break;
    case Kind::show_completed:
      // Pays only for a full view of the paying placement. A completed VIDEO_PLACEMENT show with a
      // different identifier, or a rewarded show that ends in another state, stops here with no
      // log line, payout or reload.
      if (e.placement != _adUnitId || e.state != platform::ShowCompletionState::completed) break;
      DebugLog("Rewarded Ad Completed");
      // Without a registered reward manager nothing is paid, but the next ad is still loaded.
      if (RewardManager::Instance) RewardManager::Instance->OnEndRewardedAds();
      network().Load(_adUnitId, listener_);
      break;
  }
}

// Binds Instance, the operations and the fields under the names by which the engine can look them
// up.
const engine::ClassInfo& SecondaryAdScript::info() {
  using S = SecondaryAdScript;
  static const engine::ClassInfo ci = engine::ClassBuilder<S>("SecondaryAdScript")
                                          .instance(&S::Instance)
                                          .op("ShowIntertitialSecondary", &S::ShowIntertitialSecondary)
                                          .op("LoadNonRewardedAd", &S::LoadNonRewardedAd)
                                          .op("LoadRewardedAd", &S::LoadRewardedAd)
                                          .op("ShowRewardedAd", &S::ShowRewardedAd)
                                          .op("ShowSecondaryRewardedVideo", &S::ShowSecondaryRewardedVideo)
                                          .op("ToggleBanner", &S::ToggleBanner)
                                          .op("OnGameIDFieldChanged", &S::OnGameIDFieldChanged)
                                          .op("DebugLog", &S::DebugLog)
                                          .field("GAME_ID", &S::GAME_ID)
                                          .field("BANNER_PLACEMENT", &S::BANNER_PLACEMENT)
                                          .field("VIDEO_PLACEMENT", &S::VIDEO_PLACEMENT)
                                          .field("REWARDED_VIDEO_PLACEMENT", &S::REWARDED_VIDEO_PLACEMENT)
                                          .field("_adUnitId", &S::_adUnitId)
                                          .field("testMode", &S::testMode)
                                          .field("showBanner", &S::showBanner)
                                          .build();
  return ci;
}

}  // namespace game
