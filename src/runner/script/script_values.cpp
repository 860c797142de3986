/*
 * Keeps named values for a script and works them into later lines. A line's words first have their
 * $NAMEs replaced by the kept values, written back as words; then, if sums are wanted, each run of
 * numbers and operators is calculated and collapses into a single word. Because results travel as
 * words, the conversion from value to word must produce text that the number parsers read back.
 */
#include "runner/script/script_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "runner/script/script_error.h"

namespace runner {

using engine::Value;

namespace {

bool valid_name(std::string_view name) {
  // The cast matters: the character tests are undefined for negative values, which a plain char
  // can hold for non-ASCII bytes.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string number_text(double d) {
  char buf[64];
  // Writes the shortest digits that read back as the same double, so a kept number loses nothing
  // on its way through a word. A double of 5.0 becomes "5" and is read back as an integer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, end) : Value(d).to_display();
}

// One step of the sum; whole numbers stay whole while they fit.
Value apply(const Value& a, char op, const Value& b) {
  const auto* x = std::get_if<std::int64_t>(&a.data);
  const auto* y = std::get_if<std::int64_t>(&b.data);
  // Tested ahead of the integer branch, where a zero divisor would be undefined behaviour.
  if ((op == '/') && b.as_number() == 0.0) throw ScriptError("a division by zero");
  if (x && y) {
    std::int64_t r = 0;
    bool overflow = false;
    switch (op) {
      case '+':
        overflow = __builtin_add_overflow(*x, *y, &r);
        break;
      case '-':
        overflow = __builtin_sub_overflow(*x, *y, &r);
        break;
      case '*':
        overflow = __builtin_mul_overflow(*x, *y, &r);
        break;
      default:
        if (*x % *y == 0 && !(*x == INT64_MIN && *y == -1)) return Value(*x / *y);
        // A division that leaves a remainder turns into a double: 7 / 2 is 3.5, not 3.
        return Value(static_cast<double>(*x) / static_cast<double>(*y));
    }
    if (overflow) throw ScriptError("a sum too large for a whole number");
    return Value(r);
  }
  // With a double on either side, both operands are taken as doubles.
  const double p = a.as_number(), q = b.as_number();
  const double r = op == '+' ? p + q : op == '-' ? p - q : op == '*' ? p * q : p / q;
  if (!std::isfinite(r)) throw ScriptError("a sum too large for a number");
  return Value(r);
}

bool numeric(const Value& v) {
  return std::holds_alternative<std::int64_t>(v.data) || std::holds_alternative<double>(v.data);
}

// A word of a sum as a number: an integer stays whole.
std::optional<Value> number_of(const Word& w) {
  if (w.quoted) return std::nullopt;
  // Integers are tried first so that 5 stays whole. Digits too many for 64 bits fail here and are
  // read as a double instead.
  if (auto i = ScriptLine::parse_integer(w.text)) return Value(static_cast<std::int64_t>(*i));
  if (auto d = ScriptLine::parse_number(w.text)) return Value(*d);
  return std::nullopt;
}

}  // namespace

void ScriptValues::keep(const std::string& name, Value value) {
  if (!valid_name(name))
    throw ScriptError("\"" + name +
                      "\" is not a name for a value (letters, digits and _, not a digit first)");
  values_[name] = std::move(value);
}

const Value& ScriptValues::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) return it->second;
  // The message lists every kept name, so a misspelt one is easy to spot.
  std::string kept;
  for (const auto& [n, v] : values_) kept += (kept.empty() ? "" : ", ") + ("$" + n);
  throw ScriptError("no value $" + std::string(name) + " was kept (let " + std::string(name) +
                    " = ... keeps one; kept: " + (kept.empty() ? "none" : kept) + ")");
}

bool ScriptValues::is_operator(const Word& w) {
  // An operator must be a word by itself: "3 - 5" is a sum, while in "3 -5" the second word is a
  // negative number.
  return !w.quoted && w.text.size() == 1 &&
         std::string_view("+-*/").find(w.text[0]) != std::string_view::npos;
}

Value ScriptValues::calculate(const std::vector<Value>& operands, const std::vector<char>& ops) {
  if (operands.size() != ops.size() + 1) throw ScriptError("a sum is NUMBER OP NUMBER ...");
  for (const Value& v : operands)
    if (!numeric(v)) throw ScriptError("+ - * / take numbers, not " + v.to_display());
  // Products first, then sums, each left to right.
  std::vector<Value> terms{operands.front()};
  // There is one more term than there are signs throughout. For 2 + 3 * 4 - 1 the terms grow to 2,
  // 3, then 3 becomes 12 in place, then 1 is added; the second loop gives 14 and then 13.
  std::vector<char> signs;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i] == '*' || ops[i] == '/')
      terms.back() = apply(terms.back(), ops[i], operands[i + 1]);
    else {
      signs.push_back(ops[i]);
      terms.push_back(operands[i + 1]);
    }
  }
  Value total = terms.front();
  for (std::size_t i = 0; i < signs.size(); ++i) total = apply(total, signs[i], terms[i + 1]);
  return total;
}

Word ScriptValues::word_of(const Value& v) {
  // Marked as quoted so that text stays text: a kept "12" is not taken for a number, nor a kept
  // "+" for an operator.
  if (auto* s = std::get_if<std::string>(&v.data)) return Word{*s, true};
  if (auto* d = std::get_if<double>(&v.data)) return Word{number_text(*d), false};
  if (auto* o = std::get_if<engine::SceneObject*>(&v.data)) return Word{*o ? (*o)->path() : "none", false};
  // A component as the path of its object and its class: "Canvas/Panel.Image" finds it again.
  if (auto* c = std::get_if<engine::Component*>(&v.data))
    return Word{*c ? (*c)->game_object().path() + "." + (*c)->class_info().name : "none", false};
  return Word{v.to_display(), false};
}

// Replacement is a single pass, so a kept text that itself begins with $ is not looked up again.
// Quoted words and a lone $ pass through unchanged.
std::vector<Word> ScriptValues::substitute(std::span<const Word> words, bool sums) const {
  std::vector<Word> out;
  out.reserve(words.size());
  for (const Word& w : words)
    out.push_back(!w.quoted && w.text.size() > 1 && w.text.front() == '$' ? word_of(get(w.text.substr(1)))
                                                                          : w);
  if (!sums) return out;
  // Runs of NUMBER OP NUMBER ... become their result.
  std::vector<Word> joined;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The run below consumes its own operators, so one met here has no number on its left.
    if (is_operator(out[i])) {
      throw ScriptError("\"" + out[i].text + "\" stands between two numbers or $NAMEs" +
                        (i > 0 ? ", not after " + ScriptLine::quote(out[i - 1].text) : std::string()) +
                        " (keep a field's value first with let)");
    }
    // A word outside any sum is copied untouched, which keeps its spelling and its quotes: 007
    // does not become 7.
    if (i + 1 >= out.size() || !is_operator(out[i + 1])) {
      joined.push_back(out[i]);
      continue;
    }
    std::vector<Value> operands;
    std::vector<char> ops;
    std::size_t j = i;
    // On each round j stands on an operand, and the operator after it, if there is one, moves j on
    // by two.
    for (;;) {
      auto n = number_of(out[j]);
      if (!n)
        throw ScriptError("+ - * / take numbers and $NAMEs, not " + ScriptLine::quote(out[j].text) +
                          " (keep a field's value first with let)");
      operands.push_back(*n);
      if (j + 1 >= out.size() || !is_operator(out[j + 1])) break;
      if (j + 2 >= out.size()) throw ScriptError("a sum ends with \"" + out[j + 1].text + "\"");
      ops.push_back(out[j + 1].text[0]);
      j += 2;
    }
    joined.push_back(word_of(calculate(operands, ops)));
    // Leaves i on the last operand, and the loop's own step moves past it: for "5 + 3 x" j ends at
    // 2, and the next word read is x at 3.
    i = j;
  }
  return joined;
}

}  // namespace runner
