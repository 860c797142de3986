/*
 * Runs a let line: works out what stands after the "=" and keeps it in the session under the name.
 * An unquoted first word picks the source: pref reads the store, const a constant field, count the
 * records since the mark. Otherwise the words are taken as operands with operators between them.
 * Fields and preferences are read while the line runs.
 */
#include "runner/script/value_commands.h"

#include <vector>

#include "engine/preference_store.h"
#include "runner/script/const_fields.h"
#include "runner/script/record_expectations.h"
#include "runner/script/script_error.h"
#include "runner/script/script_values.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"

namespace runner {

using engine::Value;

namespace {

Value stored(Session& s, const std::string& key) {
  auto& store = s.store();
  if (!store.has_key(key)) throw ExpectationFailed("pref " + key + " present", "absent");
  if (store.holds_string(key)) return Value(store.get_string(key));
  return Value(static_cast<std::int64_t>(store.get_int(key)));
}

// One operand: a number, quoted text, true/false, or a field read now.
Value operand(Session& s, const Word& w) {
  if (w.quoted) return Value(w.text);
  // Integers are tried before other numbers, so 3 becomes a 64-bit integer and not a double.
  if (auto i = ScriptLine::parse_integer(w.text)) return Value(static_cast<std::int64_t>(*i));
  if (auto d = ScriptLine::parse_number(w.text)) return Value(*d);
  if (w.text == "true" || w.text == "false") return Value(w.text == "true");
  TargetResolver r(s.engine());
  if (!r.is_field_path(w.text))
    throw ScriptError("let: \"" + w.text + "\" is no number, quoted text, $NAME or HEAD.FIELD");
  return r.field(w.text);
}

Value expression(Session& s, Args w) {
  // Operands stand at even positions and operators at odd ones, so the count must be odd: A + 2 *
  // 3 is five words, giving three operands and two operators. An odd count also guarantees that
  // operands.front() exists.
  if (w.size() % 2 == 0) throw UsageError();
  std::vector<Value> operands;
  std::vector<char> ops;
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (i % 2 == 1) {
      if (!ScriptValues::is_operator(w[i]))
        throw ScriptError("let: \"" + w[i].text + "\" where + - * / should stand");
      ops.push_back(w[i].text[0]);
    } else {
      operands.push_back(operand(s, w[i]));
    }
  }
  return ops.empty() ? operands.front() : ScriptValues::calculate(operands, ops);
}

}  // namespace

void ValueCommands::let(Session& s, Args a) {
  if (a[0].quoted || a[1].quoted || a[1].text != "=") throw UsageError();
  const std::string name = a[0].text;
  const Args rhs = a.subspan(2);
  // Quoting the first word keeps it from being a keyword: let X = "pref" stores the text pref.
  const std::string& first = rhs[0].quoted ? std::string() : rhs[0].text;
  Value v;
  if (first == "pref" && rhs.size() == 2) {
    v = stored(s, rhs[1].text);
  } else if (first == "const" && rhs.size() == 2) {
    v = ConstFields::get(rhs[1].text);
  } else if (first == "count") {
    if (rhs.size() < 3 || rhs[1].quoted || rhs[1].text != "of") throw UsageError();
    v = Value(static_cast<std::int64_t>(RecordExpectations::count_since_mark(s, rhs.subspan(2))));
  } else {
    v = expression(s, rhs);
  }
  s.values().keep(name, std::move(v));
}

}  // namespace runner
