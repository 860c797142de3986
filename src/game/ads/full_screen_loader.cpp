/*
 * Requests full-screen ads and logs what becomes of them, with the wording for each kind kept in
 * tables. load() passes the request to the primary network and hands the ad on only if it arrives
 * without an error; listen() then ties the ad's events to log lines and to the caller's follow-up
 * actions. Both wrap their callbacks with poster_, so the work runs on the frame thread and is
 * dropped once the poster has been revoked.
 */
#include "game/ads/full_screen_loader.h"

#include <optional>

#include "engine/component.h"
#include "engine/engine.h"
#include "platform/ads/ad_networks.h"

namespace game {

using platform::FullScreenAd;

namespace ad_texts {

// Entries are matched by position, so their order must follow the fields of FullScreenTexts. Those
// ending in a space are prefixes that get an error, a response or an amount appended.
constexpr FullScreenTexts kInterstitial{
    "Interstitial ad failed to load an ad with error : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : "};

// Shares the wording of kInterstitial but has a null closed text, so listen() logs nothing on
// close while still running the caller's close action.
constexpr FullScreenTexts kOtherInterstitial{
    kInterstitial.load_failed, kInterstitial.null_answer, kInterstitial.loaded, kInterstitial.paid,
    kInterstitial.impression,  kInterstitial.clicked,     kInterstitial.opened, nullptr,
    kInterstitial.failed_open};

constexpr FullScreenTexts kRewarded{
    "Rewarded ad failed to load an ad with error : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded with response : ",
    "Rewarded ad paid ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : "};

constexpr FullScreenTexts kRewardedInterstitial{
    "Rewarded interstitial ad failed to load an ad with error : ",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad paid ",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : "};

constexpr FullScreenTexts kAppOpen{
    "App open ad failed to load an ad with error : ",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded with response : ",
    "App open ad paid ",
    "App open ad recorded an impression.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : "};

}  // namespace ad_texts

namespace {
// A missing value becomes empty text, so the log line simply ends after its prefix.
template <class T>
std::string text_of(const std::optional<T>& x) {
  return x ? x->to_string() : std::string();
}
}  // namespace

// Writes the micros as a whole number without dividing by a million: 12500 and USD with the
// interstitial prefix give "Interstitial ad paid 12500 USD."
std::string paid_text(const char* prefix, const platform::AdValue& value) {
  return prefix + std::to_string(value.value_micros) + " " + value.currency_code + ".";
}

void FullScreenLoader::load(platform::AdFormat format, const std::string& unit, const FullScreenTexts& texts,
                            std::function<void(const Handle&)> on_loaded) {
  // Only the address is kept until the answer arrives, so the texts must outlive the request. The
  // ad_texts constants last for the whole run; a temporary would leave this pointer dangling.
  const FullScreenTexts* t = &texts;
  engine::Component* owner = &owner_;
  platform::AdNetworks::of(owner_.engine())
      .primary()
      .load(format, unit, {},
            poster_.wrap<Handle, std::optional<platform::LoadAdError>>(
                [owner, t, on_loaded = std::move(on_loaded)](Handle ad,
                                                             std::optional<platform::LoadAdError> error) {
                  auto& log = owner->engine().log();
                  // The error is tested first, so an answer carrying both an error and an ad
                  // counts as a failure. Neither failure path calls on_loaded or tries again, so a
                  // retry is up to the caller.
                  if (error) {
                    log.error(t->load_failed + error->to_string());
                    return;
                  }
                  if (!ad) {
                    log.error(t->null_answer);
                    return;
                  }
                  log.info(t->loaded + text_of(ad->response_info()));
                  // Called without a test, so callers must pass a real function here, whereas both
                  // actions given to listen() may be null.
                  on_loaded(ad);
                }));
}

void FullScreenLoader::listen(FullScreenAd& ad, const FullScreenTexts& texts, std::function<void()> on_closed,
                              std::function<void()> on_failed) {
  const FullScreenTexts* t = &texts;
  engine::Component* owner = &owner_;
  // Captures the raw owner pointer, which is valid only while the owner lives. The poster checks
  // for life before running each callback, so it has to be revoked when the owner goes.
  auto info = [owner](const std::string& text) { owner->engine().log().info(text); };
  FullScreenAd::Events events;
  events.paid =
      poster_.wrap<platform::AdValue>([info, t](const platform::AdValue& v) { info(paid_text(t->paid, v)); });
  events.impression_recorded = poster_.wrap<>([info, t] { info(t->impression); });
  events.clicked = poster_.wrap<>([info, t] { info(t->clicked); });
  events.opened = poster_.wrap<>([info, t] { info(t->opened); });
  // The text and the action are tested separately, as either may be missing. AppOpenSlot passes
  // its load() as the action, which is how a closed ad gets replaced.
  events.closed = poster_.wrap<>([info, t, on_closed = std::move(on_closed)] {
    if (t->closed) info(t->closed);
    if (on_closed) on_closed();
  });
  // The error is optional too; without one the line holds just the prefix, and on_failed still
  // runs if given.
  events.failed_to_open = poster_.wrap<std::optional<platform::AdError>>(
      [owner, t, on_failed = std::move(on_failed)](const std::optional<platform::AdError>& e) {
        owner->engine().log().error(t->failed_open + text_of(e));
        if (on_failed) on_failed();
      });
  ad.set_events(std::move(events));
}

}  // namespace game
