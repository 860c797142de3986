/*
 * Keeps one pair of ad network clients for each engine and reports what they show to the engine's
 * overlay list. The first call to of() builds the object, the clients and the overlay source;
 * later calls for the same engine return that component. Whenever the overlays are collected,
 * on_screen reads the state of both clients afresh, so nothing about visible ads is stored here.
 * The destructor undoes the registration.
 */
#include "platform/ads/ad_networks.h"

#include "engine/engine.h"
#include "platform/ads/ad_world.h"

namespace platform {

AdNetworks* AdNetworks::instance = nullptr;

AdNetworks& AdNetworks::of(engine::Engine& engine) {
  // A component left from another engine does not match, so a new one is built and takes over the
  // static pointer.
  if (instance && instance->engine_ == &engine) return *instance;
  engine::SceneObject& object = engine.create_object("AdNetworks");
  object.dont_destroy_on_load();
  // Set up here, not in a hook: a scene under construction wakes its objects only once it is built.
  auto& networks = object.add_component<AdNetworks>();
  networks.engine_ = &engine;
  networks.primary_ = std::make_shared<PrimaryAdNetwork>(engine);
  networks.secondary_ = std::make_unique<SecondaryAdNetwork>(engine);
  instance = &networks;
  // Registered last, because on_screen dereferences engine_ and both clients. The callback holds a
  // reference to this component, so the source has to be removed before the component goes away.
  networks.overlay_source_ = engine.overlays().add(
      [&networks](std::vector<engine::ScreenOverlay>& out) { networks.on_screen(out); });
  return networks;
}

AdNetworks::~AdNetworks() {
  if (engine_ && overlay_source_) engine_->overlays().remove(overlay_source_);
  // The pointer may already belong to a newer engine's component, which must stay reachable.
  if (instance == this) instance = nullptr;
}

namespace {

// A medium rectangle at the top reads "big banner 300x250 pt at Top"; standard and custom sizes
// get no kind word.
std::string banner_name(const BannerView& view) {
  const char* kind = "";
  switch (view.size().kind) {
    case AdSize::Kind::adaptive:
      kind = "adaptive ";
      break;
    case AdSize::Kind::medium_rectangle:
      kind = "big ";
      break;
    case AdSize::Kind::smart:
      kind = "smart ";
      break;
    default:
      break;
  }
  return std::string(kind) + "banner " + std::to_string(view.size().width) + "x" +
         std::to_string(view.size().height) + " pt at " +
         std::string(enum_info(view.position()).name_of(static_cast<std::int32_t>(view.position())));
}

}  // namespace

void AdNetworks::on_screen(std::vector<engine::ScreenOverlay>& out) const {
  const engine::Screen& screen = engine_->screen();
  for (const auto& banner : primary_->banners()) {
    if (!banner->visible()) continue;
    const auto rect = banner->screen_rect();
    if (!rect) continue;
    // The overlay entry may outlive the banner, so the tap handler holds it weakly and does
    // nothing once it is gone.
    std::weak_ptr<BannerView> weak = banner;
    out.push_back({banner_name(*banner), *rect, [weak] {
                     if (auto b = weak.lock()) b->click();
                   }});
  }
  if (secondary_->banner_visible()) {
    const engine::ScreenRect column = screen.column();
    const glm::vec2 size(column.size.x, kSecondaryBannerHeightDp * screen.pixels_per_point());
    out.push_back({"banner of the second network", banner_rect(AdPosition::Bottom, size, screen), {}});
  }
  // The most recent show of either network, while it stays on the screen.
  std::optional<ShownAd> shown = primary_->last_shown();
  // On equal times the second network's ad wins, and only one full-screen ad is ever listed.
  if (auto s = secondary_->last_shown(); s && (!shown || s->real_time >= shown->real_time)) shown = s;
  const double stays = AdWorld::instance().settings().full_screen_seconds;
  if (!shown || stays <= 0.0) return;
  const double age = engine_->time().unscaled_time() - shown->real_time;
  // With a stay of 3 seconds, an ad shown at 10.0 is listed from 10.0 up to, but not including,
  // 13.0.
  if (age >= 0.0 && age < stays)
    out.push_back({std::string(AdWorld::name_of(shown->kind)) + " ad", screen.column(), {}});
}

const engine::ClassInfo& AdNetworks::info() {
  using A = AdNetworks;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<A>("AdNetworks")
          .instance(&A::instance)
          .field("pendingAnswers",
                 [](const A& a) { return static_cast<std::int64_t>(a.primary_->pending_answers()); })
          .field("secondaryInitialized", [](const A& a) { return a.secondary_->IsInitialized(); })
          .field("secondaryBanner", [](const A& a) { return a.secondary_->banner_visible(); })
          .field("lastRequestedUnit",
                 [](const A& a) -> std::string { return a.primary_->last_requested_unit(); })
          .build();
  return ci;
}

}  // namespace platform
