#pragma once
// How expectations compare what the run holds with what a script wrote, and how they show both.
#include <string>

#include "engine/value.h"
#include "runner/script/script_line.h"

namespace runner {

class ValueCompare {
 public:
  static bool is_op(const std::string& s);  // = != < <= > >=
  static bool apply(const std::string& op, double a, double b);
  // A field's value against a script word; throws ScriptError when the two cannot be compared.
  static bool compare(const engine::Value& actual, const std::string& op, const Word& expected);
  // Two values of the run; throws ScriptError when they cannot be compared.
  static bool compare(const engine::Value& a, const std::string& op, const engine::Value& b);
  static std::string quote(const std::string& s);
  static std::string display(const Word& w);  // as written: quoted text in quotes
};

}  // namespace runner
