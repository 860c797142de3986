#pragma once
// A dynamically typed value: what inspection tables return for a field and what bound operations take
// as arguments. The runner prints, compares and parses these; game code never needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// Names of an enumeration's values, in declaration order.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> values;

  // The value's name, or its number as text when the enumeration has no name for it.
  std::string name_of(std::int64_t value) const;
  // Accepts a name or a decimal number; false when neither matches.
  bool parse(std::string_view text, std::int64_t& out) const;
};

struct EnumValue {
  std::int64_t value = 0;
  const EnumInfo* info = nullptr;
  bool operator==(const EnumValue& other) const { return value == other.value; }
};

struct Value;
using ValueList = std::vector<Value>;
struct Record;

struct Value {
  using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, EnumValue, SceneObject*,
                            Component*, ValueList, std::shared_ptr<const Record>>;
  Data data;

  Value() = default;
  Value(bool b) : data(b) {}
  Value(int i) : data(std::int64_t{i}) {}
  Value(std::int64_t i) : data(i) {}
  Value(float f) : data(double{f}) {}
  Value(double d) : data(d) {}
  Value(std::string s) : data(std::move(s)) {}
  Value(const char* s) : data(std::string(s)) {}
  Value(EnumValue e) : data(e) {}
  Value(SceneObject* o) : data(o) {}
  Value(Component* c) : data(c) {}
  Value(ValueList l) : data(std::move(l)) {}
  Value(Record r);

  const Record* as_record() const;  // nullptr unless the value is a record

  bool is_none() const { return std::holds_alternative<std::monostate>(data); }
  bool is_number() const;
  // Numeric view of bool, int, double and enum values (0 for the others).
  double as_number() const;
  // How the runner prints a value: strings quoted, enums by name, objects by name, lists in brackets,
  // records as {name: value, ...}.
  std::string to_display() const;
};

// A row of named values (one record of a table a component holds, or a view's state), read part by part.
struct Record {
  std::vector<std::string> names;
  ValueList values;  // one per name, in the same order

  const Value* find(std::string_view name) const;  // nullptr when the record has no such part
};

}  // namespace engine
