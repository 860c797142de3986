/*
 * Tracks one banner from load request to answer, along with whether it is hidden or destroyed.
 * load() marks the view as loading and passes it to the network; answer() and fail() record the
 * outcome. The hidden and destroyed flags are kept apart from the load state, and a banner counts
 * as visible only when it is loaded and neither flag is set. The mutex guards this changing state,
 * while the network is held weakly and locked for each use.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/primary_ad_network.h"

namespace platform {

BannerView::BannerView(std::string unit, AdSize size, AdPosition position,
                       std::weak_ptr<PrimaryAdNetwork> network)
    : unit_(std::move(unit)), size_(size), position_(position), network_(std::move(network)) {
  // Remembered so that sizes in pixels can still be worked out after the network is gone.
  if (auto n = network_.lock()) density_ = n->density();
}

void BannerView::load(const AdRequest& request) {
  {
    std::lock_guard lock(mutex_);
    if (destroyed_) return;
    load_ = LoadState::loading;
  }
  // The view's lock is released by now, so the network can call back into the locking methods
  // here.
  if (auto network = network_.lock()) network->load_banner(*this, request);
}

void BannerView::show() {
  std::lock_guard lock(mutex_);
  hidden_ = false;
}

void BannerView::hide() {
  std::lock_guard lock(mutex_);
  // Survives a load: a banner hidden while loading stays hidden when the answer arrives, until
  // show() is called.
  hidden_ = true;
}

void BannerView::destroy() {
  std::lock_guard lock(mutex_);
  // None of the methods here clears this flag, so later loads and answers are ignored.
  destroyed_ = true;
}

bool BannerView::loaded() const {
  std::lock_guard lock(mutex_);
  return load_ == LoadState::loaded;
}

bool BannerView::hidden() const {
  std::lock_guard lock(mutex_);
  return hidden_;
}

bool BannerView::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

bool BannerView::visible() const {
  std::lock_guard lock(mutex_);
  return load_ == LoadState::loaded && !hidden_ && !destroyed_;
}

std::optional<ResponseInfo> BannerView::response_info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

// The screen's points now: a window that changes size keeps its banners in points, as a phone does.
double BannerView::density() const {
  if (auto n = network_.lock()) return n->density();
  return density_;
}

float BannerView::width_px() const {
  // A width of 320 points at a density of 2.5 gives 800 pixels.
  return static_cast<float>(size_.width * density());
}
float BannerView::height_px() const {
  return static_cast<float>(size_.height * density());
}

std::optional<engine::ScreenRect> BannerView::screen_rect() const {
  auto n = network_.lock();
  if (!n) return std::nullopt;
  return banner_rect(position_, {width_px(), height_px()}, n->screen());
}

void BannerView::click() {
  // visible() takes and releases the lock itself, so the network is called without it.
  if (!visible()) return;
  if (auto n = network_.lock()) n->click(*this);
}

void BannerView::set_events(Events events) {
  std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

BannerView::Events BannerView::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::string BannerView::state_name() const {
  std::lock_guard lock(mutex_);
  // Destroyed outranks every load state, and hidden is reported only for a loaded banner.
  if (destroyed_) return "destroyed";
  switch (load_) {
    case LoadState::none:
      return "new";
    case LoadState::loading:
      return "loading";
    case LoadState::failed:
      return "failed";
    case LoadState::loaded:
      break;
  }
  return hidden_ ? "hidden" : "visible";
}

bool BannerView::answer(std::optional<ResponseInfo> info) {
  std::lock_guard lock(mutex_);
  // An answer can arrive after destroy(); false tells the caller that it was not taken.
  if (destroyed_) return false;
  load_ = LoadState::loaded;
  info_ = std::move(info);
  return true;
}

bool BannerView::fail() {
  std::lock_guard lock(mutex_);
  if (destroyed_) return false;
  // Response information from an earlier successful load is left in place.
  load_ = LoadState::failed;
  return true;
}

}  // namespace platform
