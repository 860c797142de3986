#pragma once
// The load-and-listen pattern every full-screen kind shares: ask the primary network for a unit, log its
// answer with the kind's texts, and log the shown ad's events before routing its close and failure.
// Every callback is handed to the frame thread by the owner's poster.
#include <functional>
#include <memory>
#include <string>

#include "engine/frame_post.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/full_screen_ad.h"

namespace engine {
class Component;
}

namespace game {

// The log texts of one full-screen kind; a text marked "followed by" gets the value appended as is.
struct FullScreenTexts {
  const char* load_failed;  // error level, followed by the error's text
  const char* null_answer;  // error level
  const char* loaded;       // followed by the response information's text
  const char* paid;         // followed by "{amount} {currency}."
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;       // nullptr: the close writes nothing
  const char* failed_open;  // error level, followed by the error's text
};

namespace ad_texts {
extern const FullScreenTexts kInterstitial;
extern const FullScreenTexts kOtherInterstitial;  // slots Mm, Ls and Pp: everything but the close
extern const FullScreenTexts kRewarded;
extern const FullScreenTexts kRewardedInterstitial;
extern const FullScreenTexts kAppOpen;
}  // namespace ad_texts

class FullScreenLoader {
 public:
  using Handle = std::shared_ptr<platform::FullScreenAd>;

  // `owner` gives the run (network, log); `poster` is the owner's frame-thread hand-off.
  FullScreenLoader(engine::Component& owner, const engine::FramePost& poster)
      : owner_(owner), poster_(poster) {}

  // Whether a handle can be shown now: held, and the network says yes.
  static bool ready(const Handle& ad) { return ad && ad->can_show(); }

  // `on_loaded` runs with the handle once the network answers with one; a failed load only logs.
  void load(platform::AdFormat format, const std::string& unit, const FullScreenTexts& texts,
            std::function<void(const Handle&)> on_loaded);
  // Logs the ad's events; `on_closed` and `on_failed` (either may be empty) run after the close's and
  // the failed show's log lines.
  void listen(platform::FullScreenAd& ad, const FullScreenTexts& texts, std::function<void()> on_closed,
              std::function<void()> on_failed);

 private:
  engine::Component& owner_;
  const engine::FramePost& poster_;
};

// "{prefix}{micros} {currency}.", the paid line of every ad kind.
std::string paid_text(const char* prefix, const platform::AdValue& value);

}  // namespace game
