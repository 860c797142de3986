/*
 * Carries out script lines that act on the scene directly: setting a constant, running a bound
 * operation on a component, and making two objects touch. The last two resolve and check all their
 * words first and act in their final statement, so a rejected line has run no operation and made
 * no contact. A call to an unknown class or operation is a ScriptError, while a target that is
 * merely absent from the scene at that moment is an ExpectationFailed.
 */
#include "runner/script/scene_commands.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "runner/script/const_fields.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"

namespace runner {

using engine::Value;

namespace {

// Converts a script word to an operation's parameter.
Value argument(engine::Engine& e, const engine::ParamType& type, const Word& w, std::size_t index) {
  // The index counts from 0 over the parameters, so the message for index 0 reads "argument 1".
  const std::string where = "argument " + std::to_string(index + 1);
  switch (type.kind) {
    case engine::ParamKind::boolean:
      if (w.text != "true" && w.text != "false") throw ScriptError(where + " is true or false");
      return Value(w.text == "true");
    case engine::ParamKind::integer:
      // Quoted words are always strings, so "5" in quotes is refused here even though its text
      // parses.
      if (auto v = ScriptLine::parse_integer(w.text); v && !w.quoted)
        return Value(static_cast<std::int64_t>(*v));
      throw ScriptError(where + " is an integer, not \"" + w.text + "\"");
    case engine::ParamKind::number:
      if (auto v = ScriptLine::parse_number(w.text); v && !w.quoted) return Value(*v);
      throw ScriptError(where + " is a number, not \"" + w.text + "\"");
    case engine::ParamKind::text:
      return Value(w.text);
    case engine::ParamKind::enumeration: {
      std::int64_t v = 0;
      if (!type.enum_info->parse(w.text, v))
        throw ScriptError(where + ": \"" + w.text + "\" is not a value of " + type.enum_info->name);
      return Value(engine::EnumValue{v, type.enum_info});
    }
    case engine::ParamKind::object: {
      // An object or component that cannot be found counts as a wrong argument, hence ScriptError
      // and not ExpectationFailed.
      engine::SceneObject* o = TargetResolver(e).object(w.text);
      if (!o) throw ScriptError(where + ": no object \"" + w.text + "\"");
      return Value(o);
    }
    case engine::ParamKind::component: {
      engine::Component* c = TargetResolver(e).target_component(w.text);
      if (!c) throw ScriptError(where + ": no component \"" + w.text + "\"");
      return Value(c);
    }
  }
  return Value();
}

// Returns null both for an object without a collider and for one whose collider is inactive or
// disabled, so the caller reports the two cases alike.
engine::Collider* collider_of(engine::SceneObject& o) {
  if (auto* c = o.get_component<engine::Collider>(); c && c->is_active_and_enabled()) return c;
  return nullptr;
}

}  // namespace

void SceneCommands::constant(Session& s, Args a) {
  // The live value changes now, so a bad field or value fails at this line; the same line also applies
  // to a launch that follows before any frame runs (a launch starts from the defaults).
  ConstFields::set(a[0].text, a[1].text);
  s.queue_const(a[0].text, a[1].text);
}

void SceneCommands::call(Session& s, Args a) {
  const std::string& target = a[0].text;
  // The last dot splits off the operation, because the part before it may hold dots too:
  // "Canvas/Panel.Image.Refresh" gives "Canvas/Panel.Image" and "Refresh".
  const auto dot = target.rfind('.');
  if (dot == std::string::npos) throw ScriptError("call: \"" + target + "\" is not CLASS.OP");
  engine::Engine& e = s.engine();
  TargetResolver r(e);
  const std::string cls = target.substr(0, dot);
  const std::string op_name = target.substr(dot + 1);
  engine::Component* c = cls.find('.') == std::string::npos ? r.component(cls) : r.target_component(cls);
  if (!c) {
    // A class name nobody knows is a mistake in the script; a known class with no component to be
    // found now is a failed expectation about the game.
    if (!r.class_exists(IndexedName::parse(cls).name))
      throw ScriptError("call: no component " + cls + " in the loaded scenes");
    throw ExpectationFailed("an active " + cls, "none");
  }
  const engine::Operation* op = c->class_info().find_operation(op_name);
  if (!op)
    throw ScriptError("call: " + c->class_info().name + " has no bindable operation \"" + op_name + "\"");
  // The first word is the target, so only the words after it count as arguments. This check also
  // keeps a[i + 1] below within bounds.
  if (a.size() - 1 != op->params.size())
    throw ScriptError("call: " + c->class_info().name + "." + op_name + " takes " +
                      std::to_string(op->params.size()) + " argument(s)");
  engine::ValueList args;
  // All words are converted before the call, so a bad third argument stops the line before the
  // operation has run at all.
  for (std::size_t i = 0; i < op->params.size(); ++i) args.push_back(argument(e, op->params[i], a[i + 1], i));
  op->call(*c, args);
}

void SceneCommands::contact(Session& s, Args a) {
  engine::Engine& e = s.engine();
  TargetResolver r(e);
  engine::SceneObject* who = r.object(a[0].text);
  // Only the first object gets this second lookup by the engine; the second one must be found by
  // the resolver.
  if (!who) who = e.find(a[0].text);
  engine::SceneObject* target = r.object(a[1].text);
  if (!who) throw ExpectationFailed("an object " + a[0].text, "no such object");
  if (!target) throw ExpectationFailed("an object " + a[1].text, "no such object");
  engine::Collider* from = collider_of(*who);
  engine::Collider* into = collider_of(*target);
  if (!from) throw ExpectationFailed(a[0].text + " to have an active collider", "none on " + who->path());
  if (!into) throw ExpectationFailed(a[1].text + " to have an active trigger", "none on " + target->path());
  e.physics().contact(*from, *into);
}

}  // namespace runner
