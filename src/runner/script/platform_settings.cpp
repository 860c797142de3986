/*
 * Maps `set` names for the consent library, the remote configuration and the service client onto
 * calls on their process-wide instances. Words are checked against a fixed list or range before a
 * setter is called, so a bad value throws and leaves the setting as it was. The boolean result
 * tells the caller whether the name was handled here or has to be tried elsewhere.
 */
#include "runner/script/platform_settings.h"

#include <initializer_list>
#include <utility>

#include "platform/consent/consent_library.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/services_app.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

namespace runner {

namespace {

// The value among `choices`, or a ScriptError that lists them.
template <class T>
T choose(const std::string& name, const std::string& value,
         std::initializer_list<std::pair<const char*, T>> choices) {
  // The list for the error grows while the words are compared, and it is complete exactly when
  // none matched. A bad consent.update value x gives: set consent.update: ok, error, not "x".
  std::string listed;
  for (const auto& [word, result] : choices) {
    if (value == word) return result;
    listed += (listed.empty() ? "" : ", ") + std::string(word);
  }
  throw ScriptError("set " + name + ": " + listed + ", not \"" + value + "\"");
}

}  // namespace

bool apply_startup_setting(const std::string& name, const std::string& value) {
  auto& consent = platform::ConsentLibrary::instance();
  auto& remote = platform::RemoteConfigService::instance();
  using platform::ConsentStatus;
  using platform::FetchOutcome;
  using platform::FormBehaviour;
  // The word is tested ahead of the numeric branch, which would refuse it as not being a number.
  if (name == "consent.status" && value == "decides") {
    consent.set_status(std::nullopt);  // back to what the library decides from the request
  } else if (name == "consent.status") {
    const auto n = ScriptLine::parse_integer(value);
    // The range test must come before the cast, which would turn any integer into a ConsentStatus
    // without complaint.
    if (!n || *n < 0 || *n > 3)
      throw ScriptError("set consent.status: 0, 1, 2, 3 or decides, not \"" + value + "\"");
    consent.set_status(static_cast<ConsentStatus>(*n));
  } else if (name == "consent.update") {
    // The setter asks whether the update fails, hence ok maps to false and error to true.
    consent.set_update_fails(choose<bool>(name, value, {{"ok", false}, {"error", true}}));
  } else if (name == "consent.form") {
    consent.set_form(choose<FormBehaviour>(name, value,
                                           {{"available", FormBehaviour::available},
                                            {"missing", FormBehaviour::missing},
                                            {"load-error", FormBehaviour::load_error},
                                            {"show-error", FormBehaviour::show_error},
                                            {"empty", FormBehaviour::load_empty}}));
  } else if (name == "remote.fetch") {
    remote.set_fetch_outcome(choose<FetchOutcome>(name, value,
                                                  {{"ok", FetchOutcome::ok},
                                                   {"error", FetchOutcome::error},
                                                   {"throttled", FetchOutcome::throttled},
                                                   {"pending", FetchOutcome::pending},
                                                   {"cancel", FetchOutcome::cancel}}));
  } else if (name == "remote.latency") {
    const auto d = ScriptLine::parse_duration(value);
    // Zero is allowed and only negative durations are refused.
    if (!d || *d < 0)
      throw ScriptError("set remote.latency: a duration (250ms, 5s, 1.5m), not \"" + value + "\"");
    remote.set_fetch_latency(*d);
  } else if (name == "services.deps") {
    platform::ServicesApp::instance().set_dependencies(
        choose<platform::DependencyStatus>(name, value,
                                           {{"available", platform::DependencyStatus::available},
                                            {"missing", platform::DependencyStatus::unavailable_missing}}));
  } else if (name.starts_with("consent.") || name.starts_with("services.")) {
    // These two prefixes belong wholly to this function, so a misspelt name such as consent.stauts
    // is an error at once. An unknown remote.* name has to return false instead, because it may be
    // a console value's key.
    throw ScriptError("set: unknown setting \"" + name + "\"");
  } else {
    return false;
  }
  return true;
}

// Resets the same three instances that apply_startup_setting writes to; a setting added for
// another service needs its reset here as well.
void reset_startup_platform() {
  platform::ConsentLibrary::instance().reset();
  platform::RemoteConfigService::instance().reset();
  platform::ServicesApp::instance().reset();
}

}  // namespace runner
