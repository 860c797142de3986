#pragma once
// A loaded full-screen ad of the primary network: interstitial, rewarded, rewarded interstitial or
// app-open. It can be shown once; its events are called on the network's thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform {

class PrimaryAdNetwork;

class FullScreenAd {
 public:
  struct Events {
    std::function<void(AdValue)> paid;
    std::function<void()> impression_recorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(std::optional<AdError>)> failed_to_open;
  };

  FullScreenAd(AdFormat format, std::string unit, std::optional<ResponseInfo> info,
               std::weak_ptr<PrimaryAdNetwork> network);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }
  std::optional<ResponseInfo> response_info() const { return info_; }

  // Whether it can be shown now: not shown yet and not destroyed.
  bool can_show() const;
  // Interstitials and app-open ads.
  void show();
  // Rewarded kinds: `on_reward` is called (on the network's thread) when the player earns the reward.
  void show(std::function<void(Reward)> on_reward);
  void destroy();
  bool destroyed() const;

  // Replaces the handlers; set them on the frame thread before the ad is shown.
  void set_events(Events events);
  Events events() const;

  // "ready", "shown" or "destroyed".
  std::string state_name() const;

 private:
  friend class PrimaryAdNetwork;
  // Marks the ad used; false when it could not be shown.
  bool take_for_show();

  const AdFormat format_;
  const std::string unit_;
  const std::optional<ResponseInfo> info_;
  const std::weak_ptr<PrimaryAdNetwork> network_;
  mutable std::mutex mutex_;
  Events events_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace platform
