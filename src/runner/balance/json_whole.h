#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace runner {

// The library's own conversions cast numbers out of range silently; manifests and targets are outside
// input, so their whole numbers are checked against int's range and the error names where they stand.
int json_whole(const nlohmann::json& value, const std::string& where);

}  // namespace runner
