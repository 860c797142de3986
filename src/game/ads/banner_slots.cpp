/*
 * Creates the banner views, stores them in the controller's three slots and wires their events to
 * the log. A request destroys the slot's old view, puts a new one in its place, attaches the
 * listeners and only then loads, so that early events are not missed. request_adaptive() and
 * top_banner_primary() share one slot, so either replaces the other's banner. Callbacks go through
 * poster_ and therefore run later than the event itself.
 */
#include "game/ads/banner_slots.h"

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/full_screen_loader.h"
#include "platform/ads/ad_networks.h"

namespace game {

using platform::AdPosition;
using platform::AdSize;
using platform::BannerView;

namespace {

// Log wording for one kind of banner. The loaded, load_failed and paid strings are prefixes that
// get details appended; the others are whole lines.
struct BannerTexts {
  const char* loaded;
  const char* load_failed;
  const char* paid;
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
};

constexpr BannerTexts kAdaptiveBanner{"Adeptive Banner view loaded an ad with response : ",
                                      "Adeptive Banner view failed to load an ad with error : ",
                                      "Adeptive Banner view paid ",
                                      "Adeptive Banner view recorded an impression.",
                                      "Adeptive Banner view was clicked.",
                                      "Adeptive Banner view full screen content opened.",
                                      "Adeptive Banner view full screen content closed."};

constexpr BannerTexts kBanner{"Banner view loaded an ad with response : ",
                              "Banner view failed to load an ad with error : ",
                              "Banner view paid ",
                              "Banner view recorded an impression.",
                              "Banner view was clicked.",
                              "Banner view full screen content opened.",
                              "Banner view full screen content closed."};

}  // namespace

void BannerSlots::replace(std::shared_ptr<BannerView>& view, const std::string& unit, AdSize size,
                          AdPosition position) {
  // A view replaced without being destroyed would stay on screen with no slot left to hide it.
  if (view) view->destroy();
  // The parameter refers to the controller's own slot, so this assignment puts the new view where
  // listen() will look for it. Loading is left to the caller.
  view = platform::AdNetworks::of(ads_.engine()).primary().create_banner(unit, size, position);
}

void BannerSlots::listen(BannerView& view, bool adaptive, bool hide_when_loaded) {
  const BannerTexts* t = adaptive ? &kAdaptiveBanner : &kBanner;
  // Held weakly because these callbacks are handed to the view itself, where a strong pointer
  // could keep it alive in a cycle. The handle is found by matching the slots, so a view must sit
  // in its slot before listen() is called; otherwise its loaded event would neither hide it nor
  // log a response.
  std::weak_ptr<BannerView> weak;
  for (auto* s : {&ads_.adpbannerView, &ads_.bigbannerview, &ads_.smallbannerviewnew})
    if (s->get() == &view) weak = *s;
  AdsManager* ads = &ads_;
  auto info = [ads](const std::string& text) { ads->engine().log().info(text); };
  BannerView::Events events;
  // The view may have been replaced by the time this runs. If nothing else holds it, the lock
  // fails, hiding is skipped and the line is logged without response text.
  events.loaded = poster_.wrap<>([info, t, weak, hide_when_loaded] {
    auto v = weak.lock();
    if (hide_when_loaded && v) v->hide();
    const auto response = v ? v->response_info() : std::nullopt;
    info(t->loaded + (response ? response->to_string() : std::string()));
  });
  events.load_failed = poster_.wrap<platform::LoadAdError>([ads, t](const platform::LoadAdError& e) {
    ads->engine().log().error(t->load_failed + e.to_string());
  });
  events.paid =
      poster_.wrap<platform::AdValue>([info, t](const platform::AdValue& v) { info(paid_text(t->paid, v)); });
  events.impression_recorded = poster_.wrap<>([info, t] { info(t->impression); });
  events.clicked = poster_.wrap<>([info, t] { info(t->clicked); });
  events.opened = poster_.wrap<>([info, t] { info(t->opened); });
  events.closed = poster_.wrap<>([info, t] { info(t->closed); });
  view.set_events(std::move(events));
}

// Does not check adsEnabled itself; top_adaptive() adds that check before coming here.
void BannerSlots::request_adaptive() {
  auto& primary = platform::AdNetworks::of(ads_.engine()).primary();
  if (ads_.adpbannerView) ads_.adpbannerView->destroy();
  // TestAds chooses between the test unit and the primary one. Without adsIds the unit stays empty
  // and the view is still created and loaded.
  std::string unit;
  if (ads_.adsIds)
    unit = ads_.adsIds->TestAds ? ads_.adsIds->testBannerID : ads_.adsIds->primaryAdeptiveBannerID;
  ads_.adpbannerView =
      primary.create_banner(unit, primary.full_width_adaptive_size(), ads_.adeptiveBanneradPosition);
  listen_adaptive();
  ads_.adpbannerView->load({});
}

void BannerSlots::top_adaptive() {
  if (!ads_.adsEnabled) return;
  if (ads_.adpbannerView) ads_.adpbannerView->destroy();
  request_adaptive();
}

// Uses its own unit, size and corner, but its events are logged with the adaptive wording because
// it lives in the adaptive slot.
void BannerSlots::top_banner_primary() {
  if (!ads_.adsEnabled) return;
  replace(ads_.adpbannerView, ads_.primaryBannerID, AdSize::banner(), AdPosition::TopRight);
  listen_adaptive();
  ads_.adpbannerView->load({});
}

void BannerSlots::request_big() {
  if (!ads_.adsEnabled) return;
  replace(ads_.bigbannerview, ads_.primaryBigBannerID, AdSize::medium_rectangle(), AdPosition::BottomLeft);
  listen_big();
  ads_.bigbannerview->load({});
}

void BannerSlots::request_small_new() {
  if (!ads_.adsEnabled) return;
  replace(ads_.smallbannerviewnew, ads_.primaryBannerIDsmallnew, AdSize::banner(), AdPosition::Bottom);
  listen_small_new();
  ads_.smallbannerviewnew->load({});
}

// The two flags choose the log wording and whether to hide on load: the adaptive view stays
// visible, while the big and small ones are hidden. An empty slot is left alone.
void BannerSlots::listen_adaptive() {
  if (ads_.adpbannerView) listen(*ads_.adpbannerView, true, false);
}
void BannerSlots::listen_big() {
  if (ads_.bigbannerview) listen(*ads_.bigbannerview, false, true);
}
void BannerSlots::listen_small_new() {
  if (ads_.smallbannerviewnew) listen(*ads_.smallbannerviewnew, false, true);
}

// Walks the addresses of the slots and skips empty ones. The slots keep their handles afterwards;
// only the views are destroyed.
void BannerSlots::destroy_all() {
  for (auto* view : {&ads_.adpbannerView, &ads_.bigbannerview, &ads_.smallbannerviewnew})
    if (*view) (*view)->destroy();
}

}  // namespace game
