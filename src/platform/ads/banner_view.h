#pragma once
// A banner view of the primary network at an anchor. Once loaded it is on screen unless hidden; a
// destroyed view never shows again. Its events are called on the network's thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace platform {

class PrimaryAdNetwork;

class BannerView {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(LoadAdError)> load_failed;
    std::function<void(AdValue)> paid;
    std::function<void()> impression_recorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
  };

  BannerView(std::string unit, AdSize size, AdPosition position, std::weak_ptr<PrimaryAdNetwork> network);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& unit() const { return unit_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  bool loaded() const;
  bool hidden() const;
  bool destroyed() const;
  // On screen: loaded, not hidden, not destroyed.
  bool visible() const;
  std::optional<ResponseInfo> response_info() const;
  // The banner's size in screen pixels, from its size in points.
  float width_px() const;
  float height_px() const;
  // Where it is on the screen: at its anchor in the phone column; nullopt once its network is gone.
  std::optional<engine::ScreenRect> screen_rect() const;
  // A finger on the shown banner: the network answers clicked, then opens and closes the ad's page.
  void click();

  // Replaces the handlers; set them on the frame thread.
  void set_events(Events events);
  Events events() const;

  // "loading", "failed", "visible", "hidden" or "destroyed" ("new" before its first load).
  std::string state_name() const;

 private:
  friend class PrimaryAdNetwork;
  enum class LoadState { none, loading, loaded, failed };
  // The network's answer to a load; false when the view was destroyed meanwhile.
  bool answer(std::optional<ResponseInfo> info);
  bool fail();
  double density() const;

  const std::string unit_;
  const AdSize size_;
  const AdPosition position_;
  const std::weak_ptr<PrimaryAdNetwork> network_;
  double density_ = 1.0;
  mutable std::mutex mutex_;
  Events events_;
  LoadState load_ = LoadState::none;
  bool hidden_ = false;
  bool destroyed_ = false;
  std::optional<ResponseInfo> info_;
};

}  // namespace platform
