/*
 * Decides on each enable whether to offer the prompt, from the current level and the saved RateUs
 * value. The three answers each play the click, change the panels and log their own event. Only
 * OpenLink saves RateUs as 1, so after the other two answers the prompt can be offered again.
 */
#include "game/startup/rate_us_prompt.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "platform/services/analytics_service.h"

namespace game {

namespace {

// Level indices 1, 3, 5, 7 and 9.
constexpr unsigned kPromptLevels = 0x2AA;

}  // namespace

void RateUsPrompt::on_enable() {
  const int level = GameConstants::currentLevel;
  // The range test comes first because shifting by a negative or too large amount is undefined.
  // Level 3 shifts 0x2AA to 0x55, whose low bit is 1, so the prompt is considered; level 4 gives
  // 0x2A, whose low bit is 0, so the panel is left as it was.
  if (level < 0 || level > 9 || ((kPromptLevels >> level) & 1u) == 0) return;
  show(Rateus, engine().prefs().get_int(keys::RateUs) != 1);
}

void RateUsPrompt::ButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::Click);
}

void RateUsPrompt::OpenLink(std::string _link) {
  ButtonClick();
  engine().prefs().set_int(keys::RateUs, 1);
  show(Rateus, false);
  engine().application().open_url(std::move(_link));
  platform::AnalyticsService::instance().LogEvent("Good_Rating");
}

void RateUsPrompt::CloseLink2() {
  ButtonClick();
  show(Buttons, false);
  show(Thanks, true);
  // The method is named by a string, so renaming RateUsFalse means changing this text and its
  // entry in info together.
  invoke("RateUsFalse", kThanksSeconds);
  platform::AnalyticsService::instance().LogEvent("Bad_Rating");
}

void RateUsPrompt::RateUsFalse() {
  show(Rateus, false);
}

void RateUsPrompt::NoThanks() {
  ButtonClick();
  show(Rateus, false);
  platform::AnalyticsService::instance().LogEvent("No_Rating");
}

const engine::ClassInfo& RateUsPrompt::info() {
  using R = RateUsPrompt;
  static const engine::ClassInfo ci = engine::ClassBuilder<R>("RateUsPrompt")
                                          .op("OpenLink", &R::OpenLink)
                                          .op("CloseLink2", &R::CloseLink2)
                                          .op("NoThanks", &R::NoThanks)
                                          .op("RateUsFalse", &R::RateUsFalse)
                                          .op("ButtonClick", &R::ButtonClick)
                                          .field("Rateus", &R::Rateus)
                                          .field("Thanks", &R::Thanks)
                                          .field("Buttons", &R::Buttons)
                                          .build();
  return ci;
}

}  // namespace game
