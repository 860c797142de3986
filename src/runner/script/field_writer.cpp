/*
 * Writes one value from a script into a component's field, a row of a component's table or an
 * object's own state. The path is split at its last dot: the left part is resolved to an owner,
 * the right part names what to write on it. The value already held there decides how the word is
 * parsed, so the script never states a type. Component fields are tried first and the object's own
 * state is the fallback. Words that do not parse and setters that refuse both end as a
 * ScriptError.
 */
#include "runner/script/field_writer.h"

#include <string>

#include "engine/engine.h"
#include "runner/script/script_error.h"
#include "runner/script/target_resolver.h"

namespace runner {

using engine::Value;

namespace {

// "1,2,3", "[1, 2, 3]" or "(1,2,3)": the numbers of a vector.
std::optional<engine::ValueList> numbers(std::string text) {
  // Brackets are blanked rather than matched as pairs; the trimming of each part below then
  // removes them together with ordinary blanks.
  for (char& c : text)
    if (c == '[' || c == ']' || c == '(' || c == ')') c = ' ';
  engine::ValueList out;
  std::size_t start = 0;
  // The bound is <= so that the part after the last comma is read too. For "1,2" start goes 0, 2,
  // 4: the second part ends at the text's size 3, and 4 ends the loop. A trailing comma or an
  // empty text therefore hands an empty part to parse_number.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string part = text.substr(start, comma - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    auto n = ScriptLine::parse_number(part);
    if (!n) return std::nullopt;
    out.emplace_back(*n);
    start = comma + 1;
  }
  return out;
}

// The word read as a value of the same kind as the field holds now.
Value value_like(engine::Engine& e, const Value& now, const Word& w, const std::string& what) {
  auto bad = [&](const std::string& kind) {
    return ScriptError("set " + what + ": \"" + w.text + "\" is not " + kind);
  };
  const auto& d = now.data;
  if (std::holds_alternative<bool>(d)) {
    // Quotes mark a word as text, so "true" in quotes is refused here, as quoted numbers are
    // below.
    if (w.quoted || (w.text != "true" && w.text != "false")) throw bad("true or false");
    return Value(w.text == "true");
  }
  if (std::holds_alternative<std::int64_t>(d)) {
    auto n = ScriptLine::parse_integer(w.text);
    if (!n || w.quoted) throw bad("a whole number");
    return Value(static_cast<std::int64_t>(*n));
  }
  if (std::holds_alternative<double>(d)) {
    auto n = ScriptLine::parse_number(w.text);
    if (!n || w.quoted) throw bad("a number");
    return Value(*n);
  }
  if (std::holds_alternative<std::string>(d)) return Value(w.text);
  if (auto* en = std::get_if<engine::EnumValue>(&d)) {
    std::int64_t v = 0;
    // An enumeration value without its info has no names to parse against, so it is refused like
    // an unknown name.
    if (!en->info || !en->info->parse(w.text, v))
      throw bad("a value of " + (en->info ? en->info->name : "it"));
    return Value(engine::EnumValue{v, en->info});
  }
  // The number of elements is not compared with the current list; a caller that needs a fixed
  // length checks it, as write_object does.
  if (std::holds_alternative<engine::ValueList>(d)) {
    auto list = numbers(w.text);
    if (!list) throw bad("a vector of numbers such as 1,2,3");
    return Value(std::move(*list));
  }
  // Only the bare word none clears a reference; "none" in quotes is looked up as a name. The null
  // keeps its pointer type, so the Value stays of the field's kind.
  const bool none = !w.quoted && w.text == "none";
  TargetResolver r(e);
  if (std::holds_alternative<engine::SceneObject*>(d)) {
    if (none) return Value(static_cast<engine::SceneObject*>(nullptr));
    if (engine::SceneObject* o = r.object(w.text)) return Value(o);
    throw bad("an object");
  }
  if (std::holds_alternative<engine::Component*>(d)) {
    if (none) return Value(static_cast<engine::Component*>(nullptr));
    if (engine::Component* c = r.target_component(w.text)) return Value(c);
    throw bad("a component");
  }
  throw ScriptError("set " + what + ": a field of this kind cannot be written");
}

// Needs a list of at least three elements: the indexing is unchecked, so the length must be tested
// before the call.
glm::vec3 vec3_of(const Value& v) {
  const auto& l = std::get<engine::ValueList>(v.data);
  return {static_cast<float>(l[0].as_number()), static_cast<float>(l[1].as_number()),
          static_cast<float>(l[2].as_number())};
}

void write_object(engine::SceneObject& o, const std::string& field, const Word& w, const std::string& what) {
  engine::Engine& e = o.engine();
  auto vector3 = [&] {
    // The zero vector only serves as a sample that steers value_like into its list branch; the
    // size test after it protects vec3_of.
    const Value v = value_like(e, engine::detail::to_value(glm::vec3(0.0f)), w, what);
    if (std::get<engine::ValueList>(v.data).size() != 3) throw ScriptError("set " + what + ": X,Y,Z");
    return vec3_of(v);
  };
  if (field == "position") {
    o.transform().set_position(vector3());
  } else if (field == "eulerAngles") {
    o.transform().set_euler_angles(vector3());
  } else if (field == "localScale") {
    o.transform().set_local_scale(vector3());
  } else if (field == "active") {
    // Value(true) is again just a sample of the kind wanted, not the current state; std::get<bool>
    // relies on it.
    o.set_active(std::get<bool>(value_like(e, Value(true), w, what).data));
  } else if (field == "name") {
    o.set_name(w.text);
  } else if (field == "tag") {
    o.set_tag(w.text);
  } else {
    throw ScriptError("set " + what + ": " + o.path() + " has no field or writable state \"" + field + "\"");
  }
}

// One named part of a row of a component's table: `set SpinWheelManager.items[3].chance 0`.
void write_row(engine::Engine& e, const Reached& at, const engine::Record& row, const std::string& part,
               const Word& w, const std::string& what) {
  const Value* now = row.find(part);
  if (!now) throw ScriptError("set " + what + ": the row has no part \"" + part + "\"");
  if (!at.owner || !at.field || !at.field->set_row || !at.row)
    throw ScriptError("set " + what + ": this record cannot be written");
  // The part's present value fixes the kind of the new one. The setter gets the owner and the
  // row's position rather than the record, which is only read here.
  if (!at.field->set_row(*at.owner, *at.row, part, value_like(e, *now, w, what)))
    throw ScriptError("set " + what + ": \"" + w.text + "\" does not fit, or " + part + " is read-only");
}

}  // namespace

void FieldWriter::write(engine::Engine& e, std::string_view path, const Word& value) {
  const std::string what(path);
  // The last dot separates the field, so `SpinWheelManager.items[3].chance` gives the owner
  // `SpinWheelManager.items[3]` and the field `chance`.
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == path.size())
    throw ScriptError("set " + what + ": not CLASS.FIELD or TARGET.FIELD");
  const std::string owner(path.substr(0, dot));
  const std::string field(path.substr(dot + 1));
  TargetResolver r(e);
  engine::Component* c = nullptr;
  engine::SceneObject* o = nullptr;
  if (r.is_field_path(owner)) {
    const Reached at = r.reach(owner);
    if (auto* cp = std::get_if<engine::Component*>(&at.value.data)) c = *cp;
    if (auto* op = std::get_if<engine::SceneObject*>(&at.value.data)) o = *op;
    // A record is handled before the null test, since it sets neither pointer. Past this point, a
    // path that leads to no component or object, a null reference included, is an error that shows
    // what it holds.
    if (const engine::Record* rec = at.value.as_record()) return write_row(e, at, *rec, field, value, what);
    if (!c && !o) throw ScriptError("set " + what + ": " + owner + " holds " + at.value.to_display());
  } else if (owner.find('/') == std::string::npos && r.target_component(owner)) {
    // An owner with a slash skips the component lookup and is taken as an object; without one, a
    // component wins over an object of the same name.
    c = r.target_component(owner);
  } else {
    o = r.object(owner);
    if (!o) throw ExpectationFailed("an object " + owner, "no such object or active component");
  }
  if (c) {
    const engine::Field* f = c->class_info().find_field(field);
    // A field that the class itself declares as enabled comes first; the built-in switch is used
    // only when there is none.
    if (!f && field == "enabled") {
      c->set_enabled(std::get<bool>(value_like(e, Value(true), value, what).data));
      return;
    }
    // Names unknown to the class fall through to its object, so `CLASS.position` moves the object
    // that carries the component.
    if (!f) return write_object(c->game_object(), field, value, what);
    if (!f->set)
      throw ScriptError("set " + what + ": " + c->class_info().name + "." + field + " is read-only");
    if (!f->set(*c, value_like(e, f->get(*c), value, what)))
      throw ScriptError("set " + what + ": \"" + value.text + "\" does not fit " + c->class_info().name +
                        "." + field);
    return;
  }
  write_object(*o, field, value, what);
}

}  // namespace runner
