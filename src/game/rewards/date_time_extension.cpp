/*
 * Keeps a date in the preferences as text and answers with the current time when none can be read,
 * so a caller that subtracts the clock's time from it finds the wait over.
 */
#include "game/rewards/date_time_extension.h"

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/preference_store.h"

namespace game {

void DateTimeExtension::SaveDates(engine::Engine& engine, std::int64_t _date, const std::string& Key) {
  engine.prefs().set_string(Key, engine::LocalClock::format_iso(_date));
}

std::int64_t DateTimeExtension::GetSavedDates(engine::Engine& engine, const std::string& key) {
  const std::int64_t now = engine.application().clock().now();
  engine::PreferenceStore& prefs = engine.prefs();
  if (!prefs.has_key(key)) return now;
  // The type is checked before reading; a value of another type leaves the text empty and goes on
  // to the warning.
  const std::string text = prefs.holds_string(key) ? prefs.get_string(key) : std::string();
  std::int64_t date = 0;
  if (prefs.holds_string(key) && engine::LocalClock::parse_iso(text, date)) return date;
  engine.log().warning("\"" + key + "\" holds no readable date (\"" + text + "\"); the reward counts as due");
  return now;
}

}  // namespace game
