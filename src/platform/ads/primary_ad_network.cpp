/*
 * Decides each request on the calling thread from a copy of the AdWorld settings, then hands only
 * the callbacks to delivery_, so a later settings change does not alter an answer already queued.
 * Full-screen and banner loads share load_outcome for their checks and fill draw, and
 * next_response_info for their numbering. Ads and banners get a weak pointer back to the network,
 * so it must be owned by a shared_ptr for their calls to reach it. The network's own members have
 * no lock.
 */
#include "platform/ads/primary_ad_network.h"

#include "engine/engine.h"
#include "platform/ads/ad_world.h"

namespace platform {

namespace {

AdKind kind_of(AdFormat format) {
  switch (format) {
    case AdFormat::interstitial:
      return AdKind::interstitial;
    case AdFormat::rewarded:
      return AdKind::rewarded;
    case AdFormat::rewarded_interstitial:
      return AdKind::rewarded_interstitial;
    case AdFormat::app_open:
      return AdKind::app_open;
  }
  // Reached only by a value outside the enumerators above, which then counts as an interstitial.
  return AdKind::interstitial;
}

bool rewards(AdFormat format) {
  return format == AdFormat::rewarded || format == AdFormat::rewarded_interstitial;
}

// What one impression earns the publisher, in micro-units.
constexpr std::int64_t kFullScreenMicros = 12500;
// A micro-unit is a millionth of the currency unit: 12500 is 0.0125 USD and 450 is 0.00045 USD.
constexpr std::int64_t kBannerMicros = 450;
const char* const kCurrency = "USD";

// Invoking an empty std::function throws std::bad_function_call, so handlers that were not set are
// skipped here.
template <class F, class... A>
void call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace

PrimaryAdNetwork::PrimaryAdNetwork(engine::Engine& engine)
    : engine_(engine),
      delivery_(&engine, [] { return AdWorld::instance().settings().callbacks_on_threads; }) {
  // The listener captures `this`, so the destructor must remove it by this id; otherwise a later
  // pause change would call into a destroyed network.
  pause_listener_ =
      engine_.application().add_pause_listener([this](bool paused) { on_pause_changed(paused); });
}

PrimaryAdNetwork::~PrimaryAdNetwork() {
  engine_.application().remove_pause_listener(pause_listener_);
}

// Each call is counted and answered, repeated ones too, and the status is the default one with
// initialized true.
void PrimaryAdNetwork::start(std::function<void(InitializationStatus)> on_complete) {
  ++starts_;
  delivery_.now([on_complete = std::move(on_complete)] { call(on_complete, InitializationStatus{}); });
}

// The unit is recorded before the checks, so a rejected request still shows up as the last
// requested. The draw comes last: an empty unit or missing internet uses up no random number. With
// a fill of 0.25, a draw of 0.1 fills and a draw of 0.25 does not.
std::optional<LoadAdError> PrimaryAdNetwork::load_outcome(const std::string& unit, double fill) {
  last_requested_unit_ = unit;
  if (unit.empty())
    return LoadAdError{ad_error_codes::invalid_request, "Invalid request: the ad unit is empty."};
  if (engine_.application().internet_reachability() == engine::Reachability::none)
    return LoadAdError{ad_error_codes::network, "Network error: the internet is not reachable."};
  // Fill rates of exactly 0 and 1 draw nothing, so they leave the run's random sequence alone.
  const bool fills = fill >= 1.0 ? true : fill <= 0.0 ? false : engine_.random().value() < fill;
  if (!fills) return LoadAdError{ad_error_codes::no_fill, "No fill."};
  return std::nullopt;
}

// The number advances even when the info is withheld, so ids keep counting filled loads: if the
// second of three has no info, the third is still "sim-3".
std::optional<ResponseInfo> PrimaryAdNetwork::next_response_info(bool with_info) {
  const int n = next_response_++;
  if (!with_info) return std::nullopt;
  return ResponseInfo{"sim-" + std::to_string(n)};
}

void PrimaryAdNetwork::load(AdFormat format, const std::string& unit, const AdRequest&,
                            LoadCallback on_done) {
  const AdWorldSettings world = AdWorld::instance().settings();
  std::optional<LoadAdError> error = load_outcome(unit, world.primary_fill);
  std::shared_ptr<FullScreenAd> ad;
  // Both ad and error stay empty here, so on_done gets neither. load_outcome has already run, so
  // the unit is recorded and any random draw is made as for a normal load.
  if (world.primary_null_answer) {
    error.reset();
  } else if (!error) {
    ad = std::make_shared<FullScreenAd>(format, unit, next_response_info(world.primary_response_info),
                                        weak_from_this());
  }
  delivery_.after(world.primary_latency,
                  [on_done = std::move(on_done), ad, error] { call(on_done, ad, error); });
}

void PrimaryAdNetwork::show(FullScreenAd& ad, std::function<void(Reward)> on_reward) {
  const AdWorldSettings world = AdWorld::instance().settings();
  // One copy of the handlers serves every outcome below; handlers replaced after this point do not
  // affect this show.
  const FullScreenAd::Events events = ad.events();
  if (!ad.take_for_show()) {
    delivery_.now([events] {
      call(events.failed_to_open, AdError{ad_error_codes::not_ready, "The ad has already been shown."});
    });
    return;
  }
  // The ad is already claimed by now, so a refused opening uses it up and a second show ends in
  // not_ready. Nothing is recorded as shown.
  if (!world.primary_open) {
    delivery_.now([events] {
      call(events.failed_to_open,
           AdError{ad_error_codes::open_refused, "The ad failed to open full screen content."});
    });
    return;
  }
  // Recorded before the callbacks are handed over, so a handler already finds this ad as the last
  // one shown.
  AdWorld::instance().record_shown(kind_of(ad.format()));
  last_shown_ = ShownAd{kind_of(ad.format()), engine_.time().unscaled_time()};
  const bool earns = rewards(ad.format()) && world.primary_reward;
  // The player sees the whole ad within one answer: opened, counted, paid, maybe tapped, rewarded, closed.
  delivery_.now([events, on_reward = std::move(on_reward), earns, clicks = world.clicks] {
    call(events.opened);
    call(events.impression_recorded);
    call(events.paid, AdValue{kFullScreenMicros, kCurrency});
    if (clicks) call(events.clicked);
    // The reward precedes closed, so a closed handler can already tell whether it was earned.
    if (earns) call(on_reward, Reward{10.0, "Reward"});
    call(events.closed);
  });
}

std::shared_ptr<BannerView> PrimaryAdNetwork::create_banner(const std::string& unit, AdSize size,
                                                            AdPosition position) {
  auto view = std::make_shared<BannerView>(unit, size, position, weak_from_this());
  // Only weak pointers are kept, so the caller must hold the returned view. Dropping the expired
  // ones at each creation keeps the list from growing with released views.
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
  banners_.push_back(view);
  return view;
}

std::vector<std::shared_ptr<BannerView>> PrimaryAdNetwork::banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& w : banners_)
    if (auto v = w.lock()) out.push_back(v);
  return out;
}

double PrimaryAdNetwork::density() const {
  return platform::density(engine_.screen());
}

const engine::Screen& PrimaryAdNetwork::screen() const {
  return engine_.screen();
}

void PrimaryAdNetwork::click(BannerView& view) {
  const BannerView::Events events = view.events();
  delivery_.now([events] {
    call(events.clicked);
    call(events.opened);
    call(events.closed);
  });
}

// Full width is the phone column's, in its points.
AdSize PrimaryAdNetwork::full_width_adaptive_size() const {
  // Dividing pixels by density gives points: a column 1080 pixels wide at density 3 is 360 points,
  // and at 2.625 it is 411.43, rounded to 411.
  const engine::ScreenRect column = engine_.screen().column();
  const double d = density();
  return AdSize::anchored_adaptive(static_cast<int>(std::lround(column.size.x / d)),
                                   static_cast<int>(std::lround(column.size.y / d)));
}

void PrimaryAdNetwork::load_banner(BannerView& view, const AdRequest&) {
  const AdWorldSettings world = AdWorld::instance().settings();
  const std::optional<LoadAdError> error = load_outcome(view.unit(), world.primary_fill);
  const std::optional<ResponseInfo> info =
      error ? std::nullopt : next_response_info(world.primary_response_info);
  // The view is kept alive by the pending answer; a view destroyed meanwhile answers nothing.
  std::shared_ptr<BannerView> held;
  // The search turns the plain reference into a shared_ptr that the answer can own. A view that is
  // not in the list gets no answer, though its request has been recorded.
  for (const auto& w : banners_)
    if (auto v = w.lock(); v.get() == &view) held = v;
  if (!held) return;
  delivery_.after(world.primary_latency, [held, error, info, clicks = world.clicks] {
    // Handlers are read when the answer arrives, unlike in show, so those set between the load and
    // its answer are still used.
    const BannerView::Events events = held->events();
    if (error) {
      if (held->fail()) call(events.load_failed, *error);
      return;
    }
    if (!held->answer(info)) return;
    call(events.loaded);
    call(events.impression_recorded);
    call(events.paid, AdValue{kBannerMicros, kCurrency});
    if (clicks) {
      call(events.clicked);
      call(events.opened);
      call(events.closed);
    }
  });
}

int PrimaryAdNetwork::subscribe_app_state(std::function<void(AppState)> listener) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener, and the
  // map's order calls listeners in the order they subscribed.
  const int id = next_app_state_listener_++;
  app_state_listeners_.emplace(id, std::move(listener));
  return id;
}

// An unknown id is ignored. A notification already handed to delivery_ holds its own copy of the
// listener and still calls it.
void PrimaryAdNetwork::unsubscribe_app_state(int id) {
  app_state_listeners_.erase(id);
}

void PrimaryAdNetwork::on_pause_changed(bool paused) {
  const AppState state = paused ? AppState::Background : AppState::Foreground;
  // The callbacks run over this copy, so a listener may subscribe or unsubscribe during the call
  // without disturbing the loop.
  std::vector<std::function<void(AppState)>> listeners;
  for (const auto& [id, fn] : app_state_listeners_) listeners.push_back(fn);
  if (listeners.empty()) return;
  delivery_.now([listeners = std::move(listeners), state] {
    for (const auto& fn : listeners) call(fn, state);
  });
}

}  // namespace platform
