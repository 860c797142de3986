/*
 * Decides when the wheel may be spun, from a due time in the preferences and the in-memory grant
 * ispining. Enabling the panel reads the due time, sets the grant and starts a countdown coroutine
 * that refreshes the text and restores the grant when the wait ends. The wheel reads the grant
 * before spinning, then calls onclick to use it up and store the next due time. When the wheel
 * stops, it runs wiatforpanle itself to show the result. The controls follow from the grant, so
 * code that changes it has to refresh them afterwards.
 */
#include "game/rewards/spintimer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/menu.h"
#include "game/rewards/date_time_extension.h"
#include "game/rewards/spin_wheel_manager.h"
#include "game/state/pref_keys.h"

namespace game {

spintimer* spintimer::instance = nullptr;

namespace {
const std::string kSavedDates(keys::SavedDates);
constexpr const char* kCollect = "Collect Reward!!";
constexpr const char* kRemoteSwitch = "Spiner_inter_ad_active_car_racing_zqv";
}  // namespace

spintimer::~spintimer() {
  if (instance == this) instance = nullptr;
}

void spintimer::on_destroy() {
  if (instance == this) instance = nullptr;
}

void spintimer::on_enable() {
  // An absent or unreadable date comes back as the current time, which the test below counts as
  // due.
  const std::int64_t due = DateTimeExtension::GetSavedDates(engine(), kSavedDates);
  // Each showing starts from the stored cooldown: a new menu visit grants a spin only when it is due.
  ispining = due - engine().application().clock().now() <= 0;
  if (ispining) {
    show(watchadforspin, false);
    // A granted spin must be taken before the panel can be left.
    if (backbutton) backbutton->interactable = false;
  }
  restart_countdown(due);
}

void spintimer::start() {
  instance = this;
  if (audioSource) audioSource->play();
  if (SoundManager::instance) SoundManager::instance->stopmusic("");
  // watchtospin shows the arrow only while this is 0.
  engine().prefs().set_int(keys::hidehand, 0);
}

void spintimer::onclick() {
  // Without a grant there is nothing to use up, and a repeated call must not push the due time
  // further out.
  if (!ispining) return;
  ispining = false;
  // A message to the countdown started below: it finds 1, keeps the arrow hidden and sets the
  // value back to 0. Later countdowns then show the arrow, so this must be written before the
  // restart.
  engine().prefs().set_int(keys::handon, 1);
  show(arrow, false);
  const std::int64_t due = engine().application().clock().now() + kCooldownSeconds;
  DateTimeExtension::SaveDates(engine(), due, kSavedDates);
  restart_countdown(due);
}

void spintimer::CheckTimer() {
  restart_countdown(DateTimeExtension::GetSavedDates(engine(), kSavedDates));
}

void spintimer::restart_countdown(std::int64_t due) {
  // Leaves a single countdown writing the text. It also ends a wiatforpanle started through
  // panelon, since that one runs on this component.
  stop_all_coroutines();
  start_coroutine(countdown(due));
}

void spintimer::show_controls() {
  show(spinButton, true);
  if (spinButton)
    if (auto* b = spinButton->get_component<engine::Button>()) {
      // A grant can arrive while the wheel is still turning, for example from watchtospin. The
      // button then stays locked, and OnFinishedSpin unlocks it from the same grant.
      const bool turning = SpinWheelManager::instance && SpinWheelManager::instance->IsWheelSpinning();
      b->interactable = ispining && !turning;
    }
  show(watchadforspin, !ispining);
}

void spintimer::show_collect() {
  // The due time has come: the panel holds a spin again, and taking it starts the next cooldown.
  ispining = true;
  show(spinButton, true);
  show(arrow, true);
  show(watchadforspin, false);
  if (timeText) timeText->text = kCollect;
  // Has to follow the change of ispining, which it reads to set the button.
  show_controls();
}

engine::Task spintimer::countdown(std::int64_t due) {
  std::int64_t remaining = due - engine().application().clock().now();
  if (remaining > 0) {
    auto& prefs = engine().prefs();
    if (prefs.get_int(keys::handon) == 1) {
      show(arrow, false);
      prefs.set_int(keys::handon, 0);
    } else {
      show(arrow, true);
    }
    show_controls();
  } else {
    show_collect();
  }
  // Each tick tests the remaining time of the tick before, so "Collect Reward!!" comes one tick after the
  // due time.
  for (;;) {
    // A reward already due ends here on the first pass, before any wait text is written; the
    // second show_collect call just sets the same state again.
    if (remaining <= 0) {
      show_collect();
      co_return;
    }
    // Taken from the clock on each tick instead of being counted down, so late ticks do not add up
    // to an error.
    remaining = due - engine().application().clock().now();
    if (timeText) timeText->text = countdown_text(remaining);
    co_await engine::wait_seconds(1.0);
  }
}

std::string spintimer::countdown_text(std::int64_t remaining_seconds) {
  // The wall clock is read in whole seconds while the device is already part-way into the current one,
  // so the whole seconds still to wait are one fewer; a due time already passed shows 0:0:0.
  const std::int64_t left = std::max<std::int64_t>(remaining_seconds - 1, 0);
  // Whole days drop out and nothing is padded: 86400 leaves 86399 and shows 23:59:59, 3661 leaves
  // 3660 and shows 1:1:0, and 90001 leaves 90000 and shows 1:0:0.
  const std::int64_t hours = left % 86400 / 3600;
  const std::int64_t minutes = left % 3600 / 60;
  const std::int64_t seconds = left % 60;
  return "Wait For Reward \n" + std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
         std::to_string(seconds);
}

void spintimer::watchtospin() {
  ispining = true;
  show(spinButton, true);
  if (engine().prefs().get_int(keys::hidehand) == 0) show(arrow, true);
  show(watchadforspin, false);
  if (timeText) timeText->text = kCollect;
  // With no stored date the reward counts as due, so the granted spin is still there if the panel
  // is closed and enabled again.
  engine().prefs().delete_key(keys::SavedDates);
  // A countdown left running would overwrite the text set above with the old wait.
  stop_all_coroutines();
  show_controls();
}

engine::Task spintimer::wiatforpanle() {
  co_await engine::wait_seconds(2.0);
  show(congratspanel, true);
  // Looked up after the wait, because the wheel registered at the start may be gone by then. With
  // no wheel the confetti still shows, but no prize text is set.
  SpinWheelManager* wheel = SpinWheelManager::instance;
  if (!wheel || !wheel->sorry) show(confetti, true);
  if (wheel) wheel->showresult();
}

void spintimer::panelon() {
  start_coroutine(wiatforpanle());
}

void spintimer::soundmainmenu() {
  if (audioSource) audioSource->play();
  // Resets the no-prize mark; otherwise the next winning spin would show no confetti.
  if (SpinWheelManager::instance && SpinWheelManager::instance->sorry)
    SpinWheelManager::instance->sorry = false;
}

void spintimer::backon() {
  if (backbutton) backbutton->interactable = true;
  engine().prefs().set_int(keys::Ad, 1);
  AdPlacements::remote_gated_interstitial(engine().log(), kRemoteSwitch);
  // Undoes the swap made in start(): the panel's music ends here and SoundManager takes over again
  // below.
  if (audioSource) audioSource->stop();
  if (Menu::instance && Menu::instance->SpinerPanel) Menu::instance->SpinerPanel->set_active(false);
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::MainMenu);
}

const engine::ClassInfo& spintimer::info() {
  using S = spintimer;
  static const engine::ClassInfo ci = engine::ClassBuilder<S>("spintimer")
                                          .instance(&S::instance)
                                          .op("onclick", &S::onclick)
                                          .op("CheckTimer", &S::CheckTimer)
                                          .op("watchtospin", &S::watchtospin)
                                          .op("panelon", &S::panelon)
                                          .op("soundmainmenu", &S::soundmainmenu)
                                          .op("backon", &S::backon)
                                          .op("Backtomenu", &S::Backtomenu)
                                          .field("spinButton", &S::spinButton)
                                          .field("watchadforspin", &S::watchadforspin)
                                          .field("arrow", &S::arrow)
                                          .field("congratspanel", &S::congratspanel)
                                          .field("confetti", &S::confetti)
                                          .field("backbutton", &S::backbutton)
                                          .field("timeText", &S::timeText)
                                          .field("coinstext", &S::coinstext)
                                          .field("audioSource", &S::audioSource)
                                          .field("ispining", &S::ispining)
                                          .build();
  return ci;
}

}  // namespace game
