#pragma once
// Command-line checks that CLI11's own do not make: its ranges let NaN through (every comparison with
// it is false) and its unsigned conversion wraps "-1" and saturates numbers past 2^64 - 1.
#include <CLI/CLI.hpp>

namespace runner {

class OptionChecks {
 public:
  // A finite number (not nan, inf or out of a double's range).
  static CLI::Validator finite();
  // A decimal number from 0 to 2^64 - 1, digits only.
  static CLI::Validator seed();
};

}  // namespace runner
