/*
 * Keeps the one-time state of a loaded ad and leaves the show itself to its network. A show goes
 * through the weak network pointer to PrimaryAdNetwork::show, which copies the handlers and then
 * claims the ad with take_for_show. The mutex guards the handlers and both flags; the other
 * members are const and read without it.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/primary_ad_network.h"

namespace platform {

FullScreenAd::FullScreenAd(AdFormat format, std::string unit, std::optional<ResponseInfo> info,
                           std::weak_ptr<PrimaryAdNetwork> network)
    : format_(format), unit_(std::move(unit)), info_(std::move(info)), network_(std::move(network)) {}

bool FullScreenAd::can_show() const {
  std::lock_guard lock(mutex_);
  return !shown_ && !destroyed_;
}

void FullScreenAd::show() {
  show(nullptr);
}

void FullScreenAd::show(std::function<void(Reward)> on_reward) {
  // Once the network is gone this does nothing: no handler runs and the ad stays unshown.
  if (auto network = network_.lock()) network->show(*this, std::move(on_reward));
}

void FullScreenAd::destroy() {
  std::lock_guard lock(mutex_);
  destroyed_ = true;
}

bool FullScreenAd::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

void FullScreenAd::set_events(Events events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

FullScreenAd::Events FullScreenAd::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::string FullScreenAd::state_name() const {
  std::lock_guard lock(mutex_);
  return destroyed_ ? "destroyed" : shown_ ? "shown" : "ready";
}

// Test and set happen under one lock, so of two competing shows only one gets true.
bool FullScreenAd::take_for_show() {
  std::lock_guard lock(mutex_);
  if (shown_ || destroyed_) return false;
  shown_ = true;
  return true;
}

}  // namespace platform
