/*
 * Builds CLI11 validators that parse the text themselves and answer with an error message, or with
 * an empty string to accept it.
 */
#include "runner/run/option_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace runner {

CLI::Validator OptionChecks::finite() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The whole text must be consumed: "12x" stops at the x, and "1e999" overflows to
        // infinity, so both are refused.
        if (end == text.c_str() || *end != '\0' || !std::isfinite(value))
          return "\"" + text + "\" is not a finite number";
        return {};
      },
      "FINITE");
}

CLI::Validator OptionChecks::seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no sign or leading space, so "-1" gets the second message, while
        // 18446744073709551616 gets this one.
        if (text.empty() || ec == std::errc::result_out_of_range)
          return "\"" + text + "\" is not from 0 to 18446744073709551615";
        if (ec != std::errc() || end != text.data() + text.size())
          return "\"" + text + "\" is not a whole number from 0 to 18446744073709551615";
        return {};
      },
      "SEED");
}

}  // namespace runner
