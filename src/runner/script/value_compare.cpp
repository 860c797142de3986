/*
 * Decides whether a comparison between a run's value and a script word, or between two run values,
 * holds. The type held by the run's value chooses the rule, and numbers from both sides end in
 * apply() as doubles. Pairs that have no sensible comparison throw ScriptError instead of counting
 * as unequal, so a mistyped script does not pass by accident with "!=".
 */
#include "runner/script/value_compare.h"

#include "engine/component.h"
#include "engine/scene_object.h"
#include "runner/script/script_error.h"

namespace runner {

using engine::Value;

bool ValueCompare::is_op(const std::string& s) {
  return s == "=" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// The final return serves ">=" and also any string that is no operator, so op should have passed
// is_op() first. Equality is exact, with no tolerance for rounding.
bool ValueCompare::apply(const std::string& op, double a, double b) {
  if (op == "=") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

std::string ValueCompare::quote(const std::string& s) {
  return Value(s).to_display();
}

std::string ValueCompare::display(const Word& w) {
  return w.quoted ? quote(w.text) : w.text;
}

// The order of the cases matters: an unquoted word is tried as none, a number, true/false and an
// enum name before it is taken as plain text. A quoted word skips those and can only match text or
// an object.
bool ValueCompare::compare(const Value& actual, const std::string& op, const Word& expected) {
  const bool ordering = op != "=" && op != "!=";
  auto equal_result = [&](bool same) { return op == "=" ? same : !same; };

  if (!expected.quoted) {
    if (expected.text == "none") {
      if (ordering) throw ScriptError("none can only be compared with = or !=");
      // Null object and component pointers count as none, as does a value that holds nothing. Text
      // reading "none" does not; a script has to quote the word to match that.
      const bool is_null = actual.is_none() ||
                           (std::holds_alternative<engine::SceneObject*>(actual.data) &&
                            !std::get<engine::SceneObject*>(actual.data)) ||
                           (std::holds_alternative<engine::Component*>(actual.data) &&
                            !std::get<engine::Component*>(actual.data));
      return equal_result(is_null);
    }
    // When the word is a number but the value is not, the later cases still get it, so a text
    // field holding 42 equals an unquoted 42.
    if (auto n = ScriptLine::parse_number(expected.text); n && actual.is_number())
      return apply(op, actual.as_number(), *n);
    if ((expected.text == "true" || expected.text == "false") && std::holds_alternative<bool>(actual.data)) {
      if (ordering) throw ScriptError("true/false can only be compared with = or !=");
      return equal_result(std::get<bool>(actual.data) == (expected.text == "true"));
    }
    if (auto* e = std::get_if<engine::EnumValue>(&actual.data)) {
      std::int64_t v = 0;
      if (!e->info || !e->info->parse(expected.text, v))
        throw ScriptError("\"" + expected.text + "\" is not a value of " +
                          (e->info ? e->info->name : "the enumeration"));
      // The name has been turned into its number, so < and > follow the enum's numeric values, not
      // its spelling.
      return ordering ? apply(op, static_cast<double>(e->value), static_cast<double>(v))
                      : equal_result(e->value == v);
    }
  }
  if (auto* s = std::get_if<std::string>(&actual.data)) {
    if (ordering) throw ScriptError("text can only be compared with = or !=");
    return equal_result(*s == expected.text);
  }
  if (auto* o = std::get_if<engine::SceneObject*>(&actual.data)) {
    if (ordering) throw ScriptError("objects can only be compared with = or !=");
    // A null object matches no name, so "=" gives false and "!=" gives true.
    return equal_result(*o && ((*o)->name() == expected.text || (*o)->path() == expected.text));
  }
  // Last resort for the remaining types: the word must match the displayed form. A different
  // display throws, so "!=" never comes out true here.
  if (!expected.quoted && actual.to_display() == expected.text) return equal_result(true);
  throw ScriptError("cannot compare " + actual.to_display() + " with " + display(expected));
}

bool ValueCompare::compare(const Value& a, const std::string& op, const Value& b) {
  const bool ordering = op != "=" && op != "!=";
  if (a.is_number() && b.is_number()) return apply(op, a.as_number(), b.as_number());
  // Past this check both sides hold the same alternative, which is why std::get on b below cannot
  // throw.
  if (a.data.index() != b.data.index())
    throw ScriptError("cannot compare " + a.to_display() + " with " + b.to_display());
  if (ordering) {
    if (auto* x = std::get_if<engine::EnumValue>(&a.data))
      return apply(op, static_cast<double>(x->value),
                   static_cast<double>(std::get<engine::EnumValue>(b.data).value));
    throw ScriptError(a.to_display() + " and " + b.to_display() + " can only be compared with = or !=");
  }
  // Equality of non-numbers goes by what they display, so two values of one type that display
  // alike are equal.
  const bool same = a.to_display() == b.to_display();
  return op == "=" ? same : !same;
}

}  // namespace runner
