#pragma once
// Bindings and inspection: each component class declares, in one table, the operations that scenes,
// buttons and the runner may call by name, and the fields that the runner and tests may read by name.
//
//   const ClassInfo& SoundManager::info() {
//     static const ClassInfo ci = ClassBuilder<SoundManager>("SoundManager")
//         .op("Music", &SoundManager::Music)
//         .field("audio", &SoundManager::audio)
//         .build();
//     return ci;
//   }
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/run_statics.h"
#include "engine/value.h"

namespace engine {

class Component;
class SceneObject;

// Enumerations become bindable by declaring, next to them, `const EnumInfo& enum_info(E);`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enum_info(e) } -> std::same_as<const EnumInfo&>;
};

enum class ParamKind { boolean, integer, number, text, enumeration, object, component };

struct ParamType {
  ParamKind kind = ParamKind::integer;
  const EnumInfo* enum_info = nullptr;  // for enumeration parameters
};

struct Operation {
  std::string name;
  std::vector<ParamType> params;
  std::function<void(Component&, const ValueList&)> call;  // arguments already converted to the param types
};

struct Field {
  std::string name;
  std::function<Value(const Component&)> get;
  // Writes a value of the kind `get` returns; false when it does not fit the member. Empty for computed
  // fields and for members of other types (lists, sprites, delegates), which stay read-only.
  std::function<bool(Component&, const Value&)> set;
  // A field that reads as one word (a view's state) but has named parts a path may go on into
  // (`AdsManager.bigbannerview.size`): those parts as a record. Empty for plain fields.
  std::function<Value(const Component&)> members;
  // For a list of records: writes one named part of row `row`; false when the row, the name or the
  // value does not fit. Empty for other fields.
  std::function<bool(Component&, std::size_t row, std::string_view name, const Value&)> set_row;
};

// One named part of a record type R, as a table of R shows and writes it.
template <class R>
struct Column {
  std::string name;
  std::function<Value(const R&)> get;
  std::function<bool(R&, const Value&)> set;  // empty: read-only
};

class ClassInfo {
 public:
  std::string name;
  std::map<std::string, Operation, std::less<>> operations;
  std::vector<Field> fields;             // declaration order, which is also the printing and hashing order
  std::function<Component*()> instance;  // the registered singleton, when the class has one

  const Operation* find_operation(std::string_view op) const;
  const Field* find_field(std::string_view field) const;
};

class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct Unwrap {
  using type = std::remove_cvref_t<T>;
};

template <class T>
ParamType param_type() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return {ParamKind::boolean};
  } else if constexpr (NamedEnum<U>) {
    return {ParamKind::enumeration, &enum_info(U{})};
  } else if constexpr (std::is_integral_v<U>) {
    return {ParamKind::integer};
  } else if constexpr (std::is_floating_point_v<U>) {
    return {ParamKind::number};
  } else if constexpr (std::is_same_v<U, std::string>) {
    return {ParamKind::text};
  } else if constexpr (std::is_same_v<U, SceneObject*>) {
    return {ParamKind::object};
  } else {
    static_assert(std::is_pointer_v<U>, "unsupported parameter type for a binding");
    return {ParamKind::component};
  }
}

template <class T>
std::remove_cvref_t<T> from_value(const Value& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return v.as_number() != 0.0;
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<U>(static_cast<std::int64_t>(v.as_number()));
  } else if constexpr (std::is_integral_v<U>) {
    return static_cast<U>(v.as_number());
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<U>(v.as_number());
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&v.data)) return *s;
    return v.to_display();
  } else if constexpr (std::is_same_v<U, SceneObject*>) {
    if (auto* o = std::get_if<SceneObject*>(&v.data)) return *o;
    return nullptr;
  } else {
    if (auto* c = std::get_if<Component*>(&v.data)) return dynamic_cast<U>(*c);
    return nullptr;
  }
}

template <class T>
Value to_value(const T& x);

// Assigns a value to a member of a plain type; false when it does not fit (out of range, wrong kind).
template <class T>
bool assign(T& member, const Value& v) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!std::holds_alternative<bool>(v.data)) return false;
    member = std::get<bool>(v.data);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!v.is_number() && !std::holds_alternative<EnumValue>(v.data)) return false;
    member = static_cast<T>(static_cast<std::int64_t>(v.as_number()));
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    const double n = v.as_number();
    if (!v.is_number() || n != static_cast<double>(static_cast<std::int64_t>(n)) ||
        n < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        n > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
    member = static_cast<T>(n);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    const double n = v.as_number();
    if (!v.is_number() || std::abs(n) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    member = static_cast<T>(n);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!std::holds_alternative<std::string>(v.data)) return false;
    member = std::get<std::string>(v.data);
    return true;
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    if (v.is_none()) return member = nullptr, true;
    if (!std::holds_alternative<SceneObject*>(v.data)) return false;
    member = std::get<SceneObject*>(v.data);
    return true;
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
    if (v.is_none()) return member = nullptr, true;
    auto* c = std::get_if<Component*>(&v.data);
    auto* typed = c ? dynamic_cast<T>(*c) : nullptr;
    if (c && *c && !typed) return false;
    member = typed;
    return true;
  } else if constexpr (requires {
                         T::length();
                         member.x;
                         member.y;
                       }) {
    auto* list = std::get_if<ValueList>(&v.data);
    if (!list || list->size() != static_cast<std::size_t>(T::length())) return false;
    for (const Value& e : *list)
      if (!e.is_number()) return false;
    for (int i = 0; i < T::length(); ++i)
      member[i] = static_cast<typename T::value_type>((*list)[static_cast<std::size_t>(i)].as_number());
    return true;
  } else {
    return false;
  }
}

template <class T>
constexpr bool assignable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                            std::is_same_v<T, SceneObject*> ||
                            (std::is_pointer_v<T> &&
                             std::is_base_of_v<Component, std::remove_pointer_t<T>>) ||
                            requires(T t) {
  T::length();
  t.x;
  t.y;
};

template <class T>
struct IsVectorLike : std::false_type {};
template <class T, class A>
struct IsVectorLike<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct IsVectorLike<std::array<T, N>> : std::true_type {};

template <class T>
Value to_value(const T& x) {
  if constexpr (std::is_same_v<T, Value>) {
    return x;
  } else if constexpr (std::is_same_v<T, ValueList>) {
    return Value(x);
  } else if constexpr (std::is_same_v<T, Record>) {
    return Value(x);
  } else if constexpr (std::is_same_v<T, bool>) {
    return Value(x);
  } else if constexpr (NamedEnum<T>) {
    return Value(EnumValue{static_cast<std::int64_t>(x), &enum_info(T{})});
  } else if constexpr (std::is_enum_v<T>) {
    return Value(static_cast<std::int64_t>(x));
  } else if constexpr (std::is_integral_v<T>) {
    return Value(static_cast<std::int64_t>(x));
  } else if constexpr (std::is_floating_point_v<T>) {
    return Value(static_cast<double>(x));
  } else if constexpr (std::is_convertible_v<T, std::string>) {
    return Value(std::string(x));
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    return Value(x);
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
    return Value(static_cast<Component*>(x));
  } else if constexpr (IsVectorLike<T>::value) {
    ValueList list;
    list.reserve(x.size());
    for (const auto& e : x) list.push_back(to_value(e));
    return Value(std::move(list));
  } else if constexpr (requires {
                         x.x;
                         x.y;
                         x.z;
                       }) {
    return Value(ValueList{Value(double{x.x}), Value(double{x.y}), Value(double{x.z})});
  } else if constexpr (requires {
                         x.x;
                         x.y;
                       }) {
    return Value(ValueList{Value(double{x.x}), Value(double{x.y})});
  } else if constexpr (requires { x.to_value(); }) {
    return x.to_value();
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type for inspection");
  }
}

}  // namespace detail

// A column of a plain member of R: read, and written when the member's type can be.
template <class R, class T>
Column<R> column(std::string name, T R::*member) {
  Column<R> c{std::move(name), [member](const R& row) { return detail::to_value(row.*member); }, {}};
  if constexpr (detail::assignable<T>)
    c.set = [member](R& row, const Value& v) { return detail::assign(row.*member, v); };
  return c;
}

template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) { info_.name = std::move(name); }

  // A member operation, the class's own or inherited; its parameters become the binding's typed arguments.
  template <class R, class B, class... Args>
  requires std::derived_from<C, B> ClassBuilder& op(std::string name, R (B::*fn)(Args...)) {
    Operation o;
    o.name = name;
    o.params = {detail::param_type<Args>()...};
    o.call = [fn](Component& self, const ValueList& args) {
      if (args.size() != sizeof...(Args)) throw BindingError("wrong number of arguments");
      call_with(static_cast<C&>(self), fn, args, std::index_sequence_for<Args...>{});
    };
    info_.operations[name] = std::move(o);
    return *this;
  }

  template <class T>
  ClassBuilder& field(std::string name, T C::*member) {
    Field f;
    f.name = std::move(name);
    f.get = [member](const Component& self) { return detail::to_value(static_cast<const C&>(self).*member); };
    if constexpr (detail::assignable<T>)
      f.set = [member](Component& self, const Value& v) {
        return detail::assign(static_cast<C&>(self).*member, v);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A computed field, for state that is not a plain member.
  template <class F>
  requires std::invocable<F, const C&> ClassBuilder& field(std::string name, F getter) {
    Field f;
    f.name = std::move(name);
    f.get = [getter](const Component& self) { return detail::to_value(getter(static_cast<const C&>(self))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A list of records, each row read as named parts and each part that is a plain member writable.
  template <class R>
  ClassBuilder& rows(std::string name, std::vector<R> C::*member, std::vector<Column<R>> columns) {
    auto shared = std::make_shared<const std::vector<Column<R>>>(std::move(columns));
    Field f;
    f.name = std::move(name);
    f.get = [member, shared](const Component& self) {
      ValueList list;
      for (const R& row : static_cast<const C&>(self).*member) {
        Record r;
        for (const Column<R>& c : *shared) {
          r.names.push_back(c.name);
          r.values.push_back(c.get(row));
        }
        list.emplace_back(std::move(r));
      }
      return Value(std::move(list));
    };
    f.set_row = [member, shared](Component& self, std::size_t row, std::string_view part, const Value& v) {
      auto& list = static_cast<C&>(self).*member;
      if (row >= list.size()) return false;
      for (const Column<R>& c : *shared)
        if (c.name == part) return c.set && c.set(list[row], v);
      return false;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Named parts of the field declared last, for paths that go on past it.
  template <class F>
  requires std::invocable<F, const C&> ClassBuilder& members(F getter) {
    if (info_.fields.empty()) throw BindingError("members() follows the field it describes");
    info_.fields.back().members = [getter](const Component& self) {
      return detail::to_value(getter(static_cast<const C&>(self)));
    };
    return *this;
  }

  // The static registration through which the runner finds "the live one" of this class; every new
  // application run starts with it empty.
  template <class P>
  ClassBuilder& instance(P* registered) {
    info_.instance = [registered]() -> Component* { return *registered; };
    RunStatics::on_new_run([registered] { *registered = nullptr; });
    return *this;
  }

  // Takes over another table's operations and fields, for subclasses.
  ClassBuilder& inherit(const ClassInfo& base) {
    for (const auto& [n, o] : base.operations) info_.operations.emplace(n, o);
    info_.fields.insert(info_.fields.begin(), base.fields.begin(), base.fields.end());
    return *this;
  }

  ClassInfo build() { return std::move(info_); }

 private:
  template <class R, class B, class... Args, std::size_t... I>
  static void call_with(C& self, R (B::*fn)(Args...), const ValueList& args, std::index_sequence<I...>) {
    (self.*fn)(detail::from_value<Args>(args[I])...);
  }

  ClassInfo info_;
};

}  // namespace engine
