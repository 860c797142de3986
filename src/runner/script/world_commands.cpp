/*
 * Carries out the set and pref commands, which change the run's surroundings and its stored
 * preferences. set tries the names in a fixed order: screen, fps and time scale, then component
 * fields, then the platform settings, and ends in an error if nobody takes the name. pref edits
 * the store directly and commits every successful change.
 */
#include "runner/script/world_commands.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "platform/services/remote_config_service.h"
#include "runner/script/ads_settings.h"
#include "runner/script/field_writer.h"
#include "runner/script/platform_settings.h"
#include "runner/script/script_args.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"

namespace runner {

namespace {

// These prefixes mark dotted names that are settings. Without this list set would take
// net.reachable for a field path.
bool is_platform_setting(const std::string& name) {
  for (const char* prefix : {"net.", "random.", "consent.", "remote.", "services.", "ads."})
    if (name.starts_with(prefix)) return true;
  return false;
}

}  // namespace

void WorldCommands::set(Session& s, Args a) {
  const std::string& name = a[0].text;
  const std::string& value = a[1].text;
  // Handled before the word count check below because it is the one setting here with two values:
  // set screen 1280 720 has three words.
  if (name == "screen") {
    if (a.size() != 3) throw UsageError();
    s.set_screen(static_cast<int>(ScriptArgs::integer(a[1], "set screen: W", 1, 16384)),
                 static_cast<int>(ScriptArgs::integer(a[2], "set screen: H", 1, 16384)));
    return;
  }
  if (a.size() != 2) throw UsageError();
  if (name == "fps") {
    s.set_fps(static_cast<int>(ScriptArgs::integer(a[1], "set fps: N", 1, ScriptArgs::max_fps)));
    return;
  }
  // This name has a dot but none of the platform prefixes, so it must be handled before the field
  // test below, which would otherwise claim it.
  if (name == "time.scale") {
    s.engine().time().set_time_scale(ScriptArgs::number(a[1], "set time.scale: X", 0, 100));
    return;
  }
  // Any other dotted name is a field path: CarController.speed goes to the field writer, while
  // ads.* and the like go on to the settings below.
  if (!is_platform_setting(name) && name.find('.') != std::string::npos) {
    FieldWriter::write(s.engine(), name, a[1]);
    return;
  }
  if (name == "net.reachable") {
    engine::Reachability r;
    if (value == "none")
      r = engine::Reachability::none;
    else if (value == "carrier")
      r = engine::Reachability::carrier;
    else if (value == "wifi")
      r = engine::Reachability::wifi;
    else
      throw ScriptError("set net.reachable: none, carrier or wifi");
    s.set_reachability(r);
    return;
  }
  if (name == "random.next") {
    auto n = ScriptLine::parse_integer(value);
    // The range is checked before the cast to int, so a number too large for 32 bits is refused
    // rather than cut down.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) throw ScriptError("set random.next: an integer");
    s.force_next_random(static_cast<int>(*n));
    return;
  }
  if (AdIdsSetting::handles(name)) {
    s.ad_ids().apply(name, a[1]);
    return;
  }
  // Each function reports whether it took the name, and the second is asked only if the first did
  // not.
  if (apply_startup_setting(name, value) || apply_ads_setting(name, value)) return;
  // substr(7) drops "remote.", so remote.speed sets the console key speed. The two excluded names
  // are never console keys; if nothing above took them, they end in the error below.
  if (name.starts_with("remote.") && name != "remote.fetch" && name != "remote.latency") {
    // The publisher's console; the game sees the value once it has fetched and activated it.
    platform::RemoteConfigService::instance().set_console_value(name.substr(7), value);
    return;
  }
  throw ScriptError("set: unknown setting \"" + name + "\"");
}

void WorldCommands::pref(Session& s, Args a) {
  auto& store = s.store();
  if (a.size() == 2 && a[0].text == "delete") {
    store.delete_key(a[1].text);
  } else if (a.size() == 4 && a[0].text == "set" && a[2].text == "int") {
    auto n = ScriptLine::parse_integer(a[3].text);
    // A quoted number is refused here, so "5" in quotes can only be stored with str.
    if (!n || *n < INT32_MIN || *n > INT32_MAX || a[3].quoted)
      throw ScriptError("pref set KEY int N: N is a 32-bit integer");
    store.set_int(a[1].text, static_cast<int>(*n));
  } else if (a.size() == 4 && a[0].text == "set" && a[2].text == "str") {
    store.set_string(a[1].text, a[3].text);
  } else {
    throw UsageError();
  }
  // As if it had been on disk all along: committed, so a kill keeps it.
  store.commit();
}

}  // namespace runner
