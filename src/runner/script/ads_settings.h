#pragma once
// The `set ads.*` settings of scripts and the `expect ads KIND` count, over the ad networks' world.
#include <cstddef>
#include <string>

namespace runner {

// Applies an ads.* setting; false when `name` is not one. Throws ScriptError on an unknown ads.* name or
// a bad value. Settings hold for the rest of the process, across launches, like the outside world.
bool apply_ads_setting(const std::string& name, const std::string& value);

// Ads of that kind shown since the process started; throws ScriptError for an unknown kind.
std::size_t ads_shown(const std::string& kind);

}  // namespace runner
