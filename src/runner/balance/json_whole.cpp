/*
 * Turns a JSON number into an int only when its value fits; unsigned and signed integers are
 * tested apart, while floating-point numbers (even 3.0), other JSON types and larger values throw.
 */
#include "runner/balance/json_whole.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace runner {

int json_whole(const nlohmann::json& value, const std::string& where) {
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{INT_MAX})
    return value.get<int>();
  if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= INT_MIN &&
      value.get<std::int64_t>() <= INT_MAX)
    return value.get<int>();
  throw std::runtime_error(where + ": " + value.dump() + " is no whole number of int's range");
}

}  // namespace runner
