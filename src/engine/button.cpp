/*
 * Runs a button's bindings in order on each click and checks component bindings when they are
 * made. bind() looks up the operation, compares the argument count and passes each argument
 * through fit(), which converts it to the parameter's kind or rejects it. click() then uses the
 * stored name and converted arguments without checking them again. A binding with a null target is
 * a plain listener.
 */
#include "engine/button.h"

#include <cmath>
#include <exception>
#include <optional>

#include "engine/engine.h"

namespace engine {

namespace {

const char* kind_name(ParamKind k) {
  switch (k) {
    case ParamKind::boolean:
      return "a boolean";
    case ParamKind::integer:
      return "an integer";
    case ParamKind::number:
      return "a number";
    case ParamKind::text:
      return "a text";
    case ParamKind::enumeration:
      return "an enumeration value";
    case ParamKind::object:
      return "an object";
    case ParamKind::component:
      return "a component";
  }
  return "a value";
}

// The argument in the form the operation's converter reads, or nullopt when it does not fit.
std::optional<Value> fit(const Value& v, const ParamType& p) {
  const auto& d = v.data;
  switch (p.kind) {
    case ParamKind::boolean:
      if (std::holds_alternative<bool>(d)) return v;
      break;
    case ParamKind::integer:
      if (std::holds_alternative<std::int64_t>(d)) return v;
      // A whole double such as 3.0 is accepted and becomes the integer 3, while 2.5 falls out of
      // the switch to nullopt.
      if (auto* x = std::get_if<double>(&d); x && std::floor(*x) == *x)
        return Value(static_cast<std::int64_t>(*x));
      break;
    case ParamKind::number:
      if (std::holds_alternative<std::int64_t>(d) || std::holds_alternative<double>(d))
        return Value(v.as_number());
      break;
    case ParamKind::text:
      if (std::holds_alternative<std::string>(d)) return v;
      break;
    case ParamKind::enumeration: {
      std::int64_t n = 0;
      // An enum value is taken when it names no enum type or the parameter's own; one of another
      // type matches no branch and is rejected. Integers and parsable names are taken too, and the
      // result is tagged with the parameter's enum type.
      if (auto* e = std::get_if<EnumValue>(&d); e && (!e->info || e->info == p.enum_info))
        n = e->value;
      else if (auto* i = std::get_if<std::int64_t>(&d))
        n = *i;
      else if (auto* s = std::get_if<std::string>(&d); s && p.enum_info && p.enum_info->parse(*s, n)) {
      } else
        break;
      return Value(EnumValue{n, p.enum_info});
    }
    case ParamKind::object:
      // None turns into a null pointer of the parameter's own pointer type, so the stored argument
      // has the same alternative as a real object would.
      if (v.is_none()) return Value(static_cast<SceneObject*>(nullptr));
      if (std::holds_alternative<SceneObject*>(d)) return v;
      break;
    case ParamKind::component:
      if (v.is_none()) return Value(static_cast<Component*>(nullptr));
      if (std::holds_alternative<Component*>(d)) return v;
      break;
  }
  return std::nullopt;
}

}  // namespace

bool Button::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  // A binding may add or remove bindings; this tap runs the ones it started with.
  const std::vector<Binding> run = bindings_;
  for (const Binding& b : run) {
    try {
      if (b.target) {
        // The lookup result is used without a null test because bind() stores a name only after
        // finding it on this target. The button holds a plain pointer and does not own the target,
        // which must still exist when the click comes.
        b.target->class_info().find_operation(b.operation)->call(*b.target, b.args);
      } else {
        b.listener();
      }
    } catch (const std::exception& e) {
      engine().log().error("click on " + game_object().path() + " failed: " + e.what());
      break;
    }
  }
  // True means the tap was accepted; it is also returned when a binding threw and cut the run
  // short.
  return true;
}

void Button::add_listener(std::function<void()> listener) {
  Binding b;
  b.listener = std::move(listener);
  bindings_.push_back(std::move(b));
}

void Button::bind(Component& target, std::string op, ValueList args) {
  const ClassInfo& ci = target.class_info();
  // Built up front for the error messages, while op still holds its text; op is moved into the
  // binding further down.
  const std::string what = ci.name + "." + op;
  const Operation* o = ci.find_operation(op);
  if (!o) throw BindingError(what + ": no such operation");
  // The counts must match exactly, and the loop below relies on that when it indexes params with
  // the positions of args.
  if (args.size() != o->params.size())
    throw BindingError(what + ": takes " + std::to_string(o->params.size()) + " argument(s), given " +
                       std::to_string(args.size()));
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::optional<Value> v = fit(args[i], o->params[i]);
    if (!v)
      throw BindingError(what + ": argument " + std::to_string(i + 1) + " must be " +
                         kind_name(o->params[i].kind) + ", given " + args[i].to_display());
    // Keeps the converted value in place of the given one, so conversion happens once here and not
    // on each click.
    args[i] = std::move(*v);
  }
  Binding b;
  b.target = &target;
  b.operation = std::move(op);
  b.args = std::move(args);
  // Reached only after every check has passed, so a bind() that throws BindingError leaves the
  // existing bindings as they were.
  bindings_.push_back(std::move(b));
}

std::vector<std::string> Button::describe_bindings() const {
  std::vector<std::string> out;
  for (const Binding& b : bindings_)
    out.push_back(b.target
                      ? b.target->class_info().name + "@" + b.target->game_object().path() + "." + b.operation
                      : "listener");
  return out;
}

const ClassInfo& Button::info() {
  static const ClassInfo ci = ClassBuilder<Button>("Button")
                                  .field("interactable", &Button::interactable)
                                  .field("bindings", [](const Button& b) { return b.describe_bindings(); })
                                  .build();
  return ci;
}

}  // namespace engine
