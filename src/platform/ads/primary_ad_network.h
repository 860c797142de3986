#pragma once
// The primary ad network's client, simulated for one run: start, loads of the four full-screen formats,
// banner views and the application state notification. What it answers follows AdWorld: loads fill by
// the fill rate (drawn from the run's seeded random source) and answer after the load latency; shows,
// starts and state changes answer at once. Every callback runs on the network's own thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/ad_world.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/callback_delivery.h"

namespace engine {
class Engine;
}

namespace platform {

struct InitializationStatus {
  bool initialized = true;
};

class PrimaryAdNetwork : public std::enable_shared_from_this<PrimaryAdNetwork> {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;

  // Listens to the run's foreground/background changes until destroyed.
  explicit PrimaryAdNetwork(engine::Engine& engine);
  ~PrimaryAdNetwork();
  PrimaryAdNetwork(const PrimaryAdNetwork&) = delete;
  PrimaryAdNetwork& operator=(const PrimaryAdNetwork&) = delete;

  void start(std::function<void(InitializationStatus)> on_complete);
  // The last full-screen ad shown in this run, if any.
  std::optional<ShownAd> last_shown() const { return last_shown_; }
  int starts() const { return starts_; }

  // Answers with an ad or an error (a faulty network may answer with neither).
  void load(AdFormat format, const std::string& unit, const AdRequest& request, LoadCallback on_done);

  std::shared_ptr<BannerView> create_banner(const std::string& unit, AdSize size, AdPosition position);
  // Views created in this run that are still held by someone, in creation order.
  std::vector<std::shared_ptr<BannerView>> banners() const;
  // The anchored adaptive size for the current orientation at the full screen width.
  AdSize full_width_adaptive_size() const;
  double density() const;
  const engine::Screen& screen() const;

  // The application state notification; returns an id for unsubscribe.
  int subscribe_app_state(std::function<void(AppState)> listener);
  void unsubscribe_app_state(int id);

  std::size_t pending_answers() const { return delivery_.pending(); }
  // The ad unit of this run's latest load request (full-screen or banner), empty before any.
  const std::string& last_requested_unit() const { return last_requested_unit_; }

 private:
  friend class FullScreenAd;
  friend class BannerView;

  void show(FullScreenAd& ad, std::function<void(Reward)> on_reward);
  void load_banner(BannerView& view, const AdRequest& request);
  void click(BannerView& view);
  // Decided on the frame thread at the request: nullopt when the load fills.
  std::optional<LoadAdError> load_outcome(const std::string& unit, double fill);
  std::optional<ResponseInfo> next_response_info(bool with_info);
  void on_pause_changed(bool paused);

  engine::Engine& engine_;
  CallbackDelivery delivery_;
  int pause_listener_ = 0;
  int starts_ = 0;
  int next_response_ = 1;
  std::map<int, std::function<void(AppState)>> app_state_listeners_;
  int next_app_state_listener_ = 1;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::optional<ShownAd> last_shown_;
  std::string last_requested_unit_;
};

}  // namespace platform
