#pragma once
// The script settings of the start-up chain's outside services: the consent library (consent.status,
// consent.update, consent.form), the remote configuration's fetches (remote.fetch, remote.latency) and
// the service client's dependencies (services.deps). They hold for the life of the process, across
// launches, as the outside world does.
#include <string>

namespace runner {

// Applies `set NAME VALUE`. False when NAME is none of these settings (remote.KEY console values
// included); throws ScriptError for a bad value or an unknown consent.* or services.* name.
bool apply_startup_setting(const std::string& name, const std::string& value);

// These services as a fresh process has them: default settings, no console values, no throttling memory.
// For a runner that starts each script file in a world of its own.
void reset_startup_platform();

}  // namespace runner
