/*
 * Opens the wheel panel from the menu and keeps a badge in step with the stored due time, checking
 * it again on each update so that the badge appears as soon as the wait ends.
 */
#include "game/rewards/wheel_shortcut.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/state/pref_keys.h"

namespace game {

void WheelShortcut::OpenWheel() {
  if (wheelPanel) wheelPanel->set_active(true);
}

bool WheelShortcut::reward_due() const {
  engine::Engine& e = game_object().engine();
  const std::string key(keys::SavedDates);
  std::int64_t due = 0;
  // Read quietly: the wheel itself warns about an unreadable date when it opens.
  if (!e.prefs().holds_string(key) || !engine::LocalClock::parse_iso(e.prefs().get_string(key), due))
    return true;
  // The same test as in spintimer::on_enable; if the two differ, the badge promises a spin the
  // panel does not grant.
  return due - e.application().clock().now() <= 0;
}

void WheelShortcut::show_badge() {
  if (!dueBadge) return;
  const bool due = reward_due();
  // Runs every frame, so the object is touched only when its own flag has to change.
  if (dueBadge->active_self() != due) dueBadge->set_active(due);
}

const engine::ClassInfo& WheelShortcut::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<WheelShortcut>("WheelShortcut")
                                          .op("OpenWheel", &WheelShortcut::OpenWheel)
                                          .field("wheelPanel", &WheelShortcut::wheelPanel)
                                          .field("dueBadge", &WheelShortcut::dueBadge)
                                          .field("due", [](const WheelShortcut& w) { return w.reward_due(); })
                                          .build();
  return ci;
}

}  // namespace game
