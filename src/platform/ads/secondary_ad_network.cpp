/*
 * Decides each outcome on the calling thread and reports it to the listener through delivery_.now.
 * Initialize settles state_, which Load, Show and ShowBanner check first; Load then puts a
 * placement into loaded_ and Show takes it out. State changes happen before the callbacks are
 * handed over and also without a listener. Each queued callback holds the listener's shared_ptr,
 * which keeps it alive until it has run.
 */
#include "platform/ads/secondary_ad_network.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "platform/ads/ad_world.h"

namespace platform {

SecondaryAdNetwork::SecondaryAdNetwork(engine::Engine& engine)
    : engine_(engine),
      delivery_(&engine, [] { return AdWorld::instance().settings().callbacks_on_threads; }) {}

void SecondaryAdNetwork::SetMetaData(const MetaData& record) {
  metadata_.push_back(record);
}

void SecondaryAdNetwork::Initialize(const std::string& game_id, bool test_mode,
                                    std::shared_ptr<SecondaryAdListener> listener) {
  ++initialize_calls_;
  // A later call leaves the game id, test mode and result as they are, so a failed first start
  // cannot be retried on this object.
  if (state_ == State::none) {
    game_id_ = game_id;
    test_mode_ = test_mode;
    if (game_id.empty()) {
      state_ = State::failed;
      init_error_ = SecondaryInitError::INVALID_ARGUMENT;
      init_message_ = "The game identifier is empty.";
    } else if (!AdWorld::instance().settings().secondary_init) {
      state_ = State::failed;
      init_error_ = SecondaryInitError::INTERNAL_ERROR;
      init_message_ = "Initialization was refused.";
    } else {
      state_ = State::initialized;
    }
  }
  if (!listener) return;
  if (state_ == State::initialized) {
    delivery_.now([listener] { listener->OnInitializationComplete(); });
  } else {
    delivery_.now([listener, e = init_error_, m = init_message_] { listener->OnInitializationFailed(e, m); });
  }
}

void SecondaryAdNetwork::Load(const std::string& placement, std::shared_ptr<SecondaryAdListener> listener) {
  load_requests_.push_back(placement);
  const AdWorldSettings world = AdWorld::instance().settings();
  std::optional<std::pair<SecondaryLoadError, std::string>> error;
  // The fill draw is the last check, so a request refused earlier leaves the random sequence
  // alone, as do fill rates of 0 and 1.
  if (!IsInitialized()) {
    error = {SecondaryLoadError::INITIALIZE_FAILED, "The network is not initialized."};
  } else if (placement.empty()) {
    error = {SecondaryLoadError::INVALID_ARGUMENT, "The placement is empty."};
  } else if (engine_.application().internet_reachability() == engine::Reachability::none) {
    error = {SecondaryLoadError::TIMEOUT, "The internet is not reachable."};
  } else {
    const double fill = world.secondary_fill;
    const bool fills = fill >= 1.0 ? true : fill <= 0.0 ? false : engine_.random().value() < fill;
    if (!fills) error = {SecondaryLoadError::NO_FILL, "No fill for placement " + placement + "."};
  }
  // The set holds a placement once: two loads before a show still give one show. A failed load
  // does not remove an ad loaded earlier.
  if (!error) loaded_.insert(placement);
  if (!listener) return;
  if (error) {
    delivery_.now(
        [listener, placement, e = *error] { listener->OnAdFailedToLoad(placement, e.first, e.second); });
  } else {
    delivery_.now([listener, placement] { listener->OnAdLoaded(placement); });
  }
}

void SecondaryAdNetwork::Show(const std::string& placement, std::shared_ptr<SecondaryAdListener> listener) {
  const AdWorldSettings world = AdWorld::instance().settings();
  std::optional<std::pair<SecondaryShowError, std::string>> error;
  if (!IsInitialized())
    error = {SecondaryShowError::NOT_INITIALIZED, "The network is not initialized."};
  else if (!loaded(placement))
    error = {SecondaryShowError::NOT_READY, "Placement " + placement + " is not ready."};
  if (error) {
    if (listener)
      delivery_.now(
          [listener, placement, e = *error] { listener->OnShowFailure(placement, e.first, e.second); });
    return;
  }
  // Taken out before the callbacks are queued, so a listener that loads the placement again from
  // one of them keeps the new ad. Without a new load the next show fails with NOT_READY.
  loaded_.erase(placement);
  const AdKind kind =
      rewarded_placement(placement) ? AdKind::secondary_rewarded : AdKind::secondary_interstitial;
  AdWorld::instance().record_shown(kind);
  last_shown_ = ShownAd{kind, engine_.time().unscaled_time()};
  if (!listener) return;
  delivery_.now([listener, placement, clicks = world.clicks, result = world.secondary_result] {
    listener->OnShowStart(placement);
    if (clicks) listener->OnShowClick(placement);
    listener->OnShowComplete(placement, result);
  });
}

void SecondaryAdNetwork::ShowBanner(const std::string& placement) {
  if (!IsInitialized() || placement.empty()) return;
  // There is one banner for all placements. Once filled it stays loaded and draws no more; after a
  // failed draw, the next call tries again.
  if (!banner_loaded_) {
    const double fill = AdWorld::instance().settings().secondary_fill;
    banner_loaded_ = fill >= 1.0 ? true : fill <= 0.0 ? false : engine_.random().value() < fill;
  }
  banner_visible_ = banner_loaded_;
}

void SecondaryAdNetwork::HideBanner() {
  banner_visible_ = false;
}

// Lowercasing a copy makes the match ignore case: "Rewarded_Video" counts as rewarded, "Video"
// does not. The unsigned char parameter matters because std::tolower is undefined for negative
// values other than EOF.
bool SecondaryAdNetwork::rewarded_placement(const std::string& placement) {
  std::string lower = placement;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("reward") != std::string::npos;
}

}  // namespace platform
