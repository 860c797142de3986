#pragma once
// The secondary ad network's client, simulated for one run: metadata, initialisation, loading and
// showing of placements, and its banner. It answers at once (on its own thread) and follows AdWorld:
// whether initialisation succeeds, the fill rate and how the player ends a show. A placement's kind is
// the dashboard's: names containing "reward" (any case) are rewarded placements, all others interstitial.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_world.h"
#include "platform/ads/secondary_ad_listener.h"
#include "platform/ads/secondary_ad_types.h"
#include "platform/callback_delivery.h"

namespace engine {
class Engine;
}

namespace platform {

class SecondaryAdNetwork {
 public:
  explicit SecondaryAdNetwork(engine::Engine& engine);
  SecondaryAdNetwork(const SecondaryAdNetwork&) = delete;
  SecondaryAdNetwork& operator=(const SecondaryAdNetwork&) = delete;

  void SetMetaData(const MetaData& record);
  const std::vector<MetaData>& metadata() const { return metadata_; }

  // The first start decides; a later start only tells its listener how the first one ended.
  void Initialize(const std::string& game_id, bool test_mode, std::shared_ptr<SecondaryAdListener> listener);
  bool IsInitialized() const { return state_ == State::initialized; }
  bool IsSupported() const { return true; }
  static const char* platform_name() { return "Android"; }
  bool test_mode() const { return test_mode_; }
  const std::string& game_id() const { return game_id_; }
  int initialize_calls() const { return initialize_calls_; }

  void Load(const std::string& placement, std::shared_ptr<SecondaryAdListener> listener);
  // A show uses up the placement's loaded ad; `listener` may be null.
  void Show(const std::string& placement, std::shared_ptr<SecondaryAdListener> listener);
  // The last placement shown in this run, if any.
  std::optional<ShownAd> last_shown() const { return last_shown_; }
  bool loaded(const std::string& placement) const { return loaded_.count(placement) > 0; }
  const std::vector<std::string>& load_requests() const { return load_requests_; }

  void ShowBanner(const std::string& placement);
  // Hides the banner and keeps it loaded.
  void HideBanner();
  bool BannerIsLoaded() const { return banner_loaded_; }
  bool banner_visible() const { return banner_loaded_ && banner_visible_; }

  static bool rewarded_placement(const std::string& placement);

 private:
  enum class State { none, initialized, failed };

  engine::Engine& engine_;
  CallbackDelivery delivery_;
  std::vector<MetaData> metadata_;
  State state_ = State::none;
  SecondaryInitError init_error_ = SecondaryInitError::INTERNAL_ERROR;
  std::string init_message_;
  std::string game_id_;
  bool test_mode_ = false;
  int initialize_calls_ = 0;
  std::set<std::string> loaded_;
  std::vector<std::string> load_requests_;
  bool banner_loaded_ = false;
  bool banner_visible_ = false;
  std::optional<ShownAd> last_shown_;
};

}  // namespace platform
