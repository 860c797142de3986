/*
 * Converts dynamically typed values to numbers and text, and looks up names in enumerations and
 * records. to_display visits whichever alternative is held and calls itself for the items of lists
 * and records, so nested values print by the same rules. EnumInfo goes between names and numbers,
 * with plain decimal text for values that have no name.
 */
#include "engine/value.h"

#include <charconv>
#include <cstdio>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine {

std::string EnumInfo::name_of(std::int64_t value) const {
  // When two names share a value, the one declared first is returned.
  for (const auto& [n, v] : values)
    if (v == value) return n;
  return std::to_string(value);
}

bool EnumInfo::parse(std::string_view text, std::int64_t& out) const {
  for (const auto& [n, v] : values) {
    if (n == text) {
      out = v;
      return true;
    }
  }
  // The whole text has to be a number: empty text, a leading plus or trailing characters give
  // false. Use out only after true, since "12x" stores 12 before the end check fails.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

const Value* Record::find(std::string_view name) const {
  // Both sizes bound the loop, so a name without a value counts as not found.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
    if (names[i] == name) return &values[i];
  return nullptr;
}

// A record contains values itself, so it is held through a pointer; copies of this value share the
// one constant record.
Value::Value(Record r) : data(std::make_shared<const Record>(std::move(r))) {}

const Record* Value::as_record() const {
  auto* p = std::get_if<std::shared_ptr<const Record>>(&data);
  return p ? p->get() : nullptr;
}

bool Value::is_number() const {
  return std::holds_alternative<bool>(data) || std::holds_alternative<std::int64_t>(data) ||
         std::holds_alternative<double>(data) || std::holds_alternative<EnumValue>(data);
}

double Value::as_number() const {
  if (auto* b = std::get_if<bool>(&data)) return *b ? 1.0 : 0.0;
  // Beyond 2^53 in magnitude the double may be a rounded neighbour of the integer.
  if (auto* i = std::get_if<std::int64_t>(&data)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&data)) return *d;
  if (auto* e = std::get_if<EnumValue>(&data)) return static_cast<double>(e->value);
  return 0.0;
}

namespace {
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Only quotes and backslashes get a backslash in front; other characters, line breaks
    // included, pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string number(double d) {
  if (d == 0.0) d = 0.0;  // never print "-0"
  char buf[32];
  // Four significant digits: 3.14159 prints as 3.142, and 0.5 as 0.5 without trailing zeros.
  std::snprintf(buf, sizeof buf, "%.4g", d);
  // Keep more digits for large magnitudes so that, say, a speed of 123456 is not printed as 1.235e+05.
  if (d >= 1e4 || d <= -1e4) std::snprintf(buf, sizeof buf, "%.3f", d);
  return buf;
}
}  // namespace

std::string Value::to_display() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return number(d); }
    std::string operator()(const std::string& s) const { return quote(s); }
    std::string operator()(const EnumValue& e) const {
      // An enum value may carry no EnumInfo and then prints as its number.
      return e.info ? e.info->name_of(e.value) : std::to_string(e.value);
    }
    std::string operator()(SceneObject* o) const { return o ? o->path() : "none"; }
    std::string operator()(Component* c) const {
      return c ? c->class_info().name + "@" + c->game_object().path() : "none";
    }
    std::string operator()(const ValueList& l) const {
      std::string out = "[";
      for (std::size_t i = 0; i < l.size(); ++i) {
        if (i) out += ", ";
        out += l[i].to_display();
      }
      return out + "]";
    }
    std::string operator()(const std::shared_ptr<const Record>& p) const {
      // Relies on the pointer being set, as the constructor from a Record leaves it.
      const Record& r = *p;
      std::string out = "{";
      for (std::size_t i = 0; i < r.names.size() && i < r.values.size(); ++i) {
        if (i) out += ", ";
        out += r.names[i] + ": " + r.values[i].to_display();
      }
      return out + "}";
    }
  };
  return std::visit(Visitor{}, data);
}

}  // namespace engine
