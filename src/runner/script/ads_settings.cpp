/*
 * Maps script words onto the settings of the one AdWorld instance and reads its counts of shown
 * ads. Each branch checks the value first and only then calls change(), so a bad value throws and
 * leaves the settings as they were.
 */
#include "runner/script/ads_settings.h"

#include "platform/ads/ad_world.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

namespace runner {

namespace {

using platform::AdWorldSettings;

// Both ends are allowed: 0 and 1 pass, while 1.5 or a text that is no number throws.
double fill_rate(const std::string& name, const std::string& value) {
  const auto n = ScriptLine::parse_number(value);
  if (!n || *n < 0.0 || *n > 1.0) throw ScriptError("set " + name + ": a fill rate from 0 to 1");
  return *n;
}

// The word given as yes maps to true, so the order of the last two arguments fixes the meaning of
// the stored flag. The match is exact: "OK" is refused where "ok" is expected.
bool choice(const std::string& name, const std::string& value, const char* yes, const char* no) {
  if (value == yes) return true;
  if (value == no) return false;
  throw ScriptError("set " + name + ": " + yes + " or " + no);
}

}  // namespace

bool apply_ads_setting(const std::string& name, const std::string& value) {
  // False leaves the name to other handlers. The ads.ids names share this prefix but have no
  // branch below, so they must go to AdIdsSetting before this call or they end as unknown.
  if (!name.starts_with("ads.")) return false;
  auto& world = platform::AdWorld::instance();
  if (name == "ads.primary.fill") {
    const double fill = fill_rate(name, value);
    world.change([fill](AdWorldSettings& s) { s.primary_fill = fill; });
  } else if (name == "ads.primary.latency") {
    const auto d = ScriptLine::parse_duration(value);
    // A missing and a negative duration are refused alike, so the lambda can read its copy of d
    // without checking; 0 is accepted.
    if (!d || *d < 0.0) throw ScriptError("set ads.primary.latency: a duration such as 250ms or 8s");
    world.change([d](AdWorldSettings& s) { s.primary_latency = *d; });
  } else if (name == "ads.primary.reward") {
    const bool complete = choice(name, value, "complete", "skip");
    world.change([complete](AdWorldSettings& s) { s.primary_reward = complete; });
  } else if (name == "ads.primary.open") {
    const bool ok = choice(name, value, "ok", "fail");
    world.change([ok](AdWorldSettings& s) { s.primary_open = ok; });
  } else if (name == "ads.primary.answer") {
    // A faulty network: loads answer with neither an ad nor an error.
    const bool empty = choice(name, value, "empty", "normal");
    // Here true is the faulty case: empty sets the flag and normal clears it, the reverse of
    // ads.primary.open, where true is the good one.
    world.change([empty](AdWorldSettings& s) { s.primary_null_answer = empty; });
  } else if (name == "ads.primary.response-info") {
    const bool present = choice(name, value, "present", "absent");
    world.change([present](AdWorldSettings& s) { s.primary_response_info = present; });
  } else if (name == "ads.full-screen") {
    // How long a shown full-screen ad stays on the screen over the game, taking its taps.
    const auto d = ScriptLine::parse_duration(value);
    if (!d || *d < 0.0) throw ScriptError("set ads.full-screen: a duration such as 3s (0s: gone at once)");
    world.change([d](AdWorldSettings& s) { s.full_screen_seconds = *d; });
  } else if (name == "ads.taps") {
    const bool taps = choice(name, value, "true", "false");
    world.change([taps](AdWorldSettings& s) { s.clicks = taps; });
  } else if (name == "ads.secondary.init") {
    const bool ok = choice(name, value, "true", "false");
    world.change([ok](AdWorldSettings& s) { s.secondary_init = ok; });
  } else if (name == "ads.secondary.fill") {
    const double fill = fill_rate(name, value);
    world.change([fill](AdWorldSettings& s) { s.secondary_fill = fill; });
  } else if (name == "ads.secondary.result") {
    // Three outcomes do not fit choice(); each path that does not throw assigns result before it
    // is captured.
    platform::ShowCompletionState result;
    if (value == "completed")
      result = platform::ShowCompletionState::completed;
    else if (value == "skipped")
      result = platform::ShowCompletionState::skipped;
    else if (value == "unknown")
      result = platform::ShowCompletionState::unknown;
    else
      throw ScriptError("set ads.secondary.result: completed, skipped or unknown");
    world.change([result](AdWorldSettings& s) { s.secondary_result = result; });
  } else {
    // The list also names ads.ids, which AdIdsSetting handles, so that a script's writer sees the
    // whole ads.* family.
    throw ScriptError("set: unknown setting \"" + name +
                      "\" (ads.primary.fill, ads.primary.latency, ads.primary.reward, ads.primary.open, "
                      "ads.primary.answer, ads.primary.response-info, ads.full-screen, ads.taps, ads.secondary.init, "
                      "ads.secondary.fill, ads.secondary.result, ads.ids, ads.ids.FIELD)");
  }
  return true;
}

// The word is resolved to a kind first, so a misspelt kind is an error and not a count of 0.
std::size_t ads_shown(const std::string& kind) {
  const auto k = platform::AdWorld::parse_kind(kind);
  if (!k)
    throw ScriptError("expect ads: unknown kind \"" + kind +
                      "\" (interstitial, rewarded, rewarded-interstitial, app-open, secondary-interstitial, "
                      "secondary-rewarded)");
  return platform::AdWorld::instance().shown(*k);
}

}  // namespace runner
