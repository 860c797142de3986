/*
 * Finds the object, component or value that a script word points at. head_of resolves the front of
 * a path, trying a #tag, then a component class, then an object path, and reach walks the
 * remaining dotted names through step, one at a time. object and target_component use the same
 * lookups for targets that need not end in a field. ScriptError marks a word that is malformed or
 * of the wrong kind, while ExpectationFailed marks a well-formed path that the current scenes do
 * not satisfy. Nothing is cached, so each call searches the engine again.
 */
#include "runner/script/target_resolver.h"

#include "engine/component.h"
#include "engine/scene_object.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

namespace runner {

using engine::Component;
using engine::SceneObject;
using engine::Value;

namespace {

// Feeds the error text of object_part, which compares against its own literals, so a state added
// there has to be added here too.
constexpr std::string_view kObjectFields[] = {"name",       "tag",      "active",      "activeInHierarchy",
                                              "childCount", "position", "eulerAngles", "localScale"};

// At most a dozen names, so an error stays one readable line.
std::string name_list(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < 12; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > 12) out += ", ... (" + std::to_string(names.size()) + " in all)";
  return out.empty() ? "none" : out;
}

std::string components_on(const SceneObject& o) {
  std::vector<std::string> names;
  for (const auto& c : o.components())
    if (!c->removed()) names.push_back(c->class_info().name);
  return name_list(names);
}

// "CarController:all[2]" -> "CarController".
std::string_view class_name_of(std::string_view word) {
  // Cuts at whichever mark comes first. A missing mark yields npos, the largest value, so min
  // ignores it, and with neither present the whole word is kept.
  return word.substr(0, std::min(word.find('['), word.find(':')));
}

// Disabled components count as live; removed ones and those on an object about to be destroyed do
// not.
bool live(const Component& c) {
  return !c.removed() && !c.game_object().marked_for_destruction();
}

}  // namespace

// Splits "Grid[1][2]" into the name "Grid" and the indices 1 and 2. The name is cut off first;
// then each pass reads one bracket pair and drops it from word, leaving "[2]" after the first pass
// and nothing after the second.
IndexedName IndexedName::parse(std::string_view word) {
  IndexedName out;
  const auto open = word.find('[');
  out.name = std::string(word.substr(0, open));
  while (open != std::string_view::npos && !word.empty()) {
    const auto start = word.find('[');
    if (start == std::string_view::npos) break;
    const auto close = word.find(']', start);
    if (close == std::string_view::npos) throw ScriptError("unclosed [ in \"" + std::string(word) + "\"");
    auto n = ScriptLine::parse_integer(word.substr(start + 1, close - start - 1));
    // Refusing negatives here lets step cast an index to size_t without it turning into a huge
    // number.
    if (!n || *n < 0) throw ScriptError("bad index in \"" + std::string(word) + "\"");
    out.indices.push_back(*n);
    word = word.substr(close + 1);
    // Brackets may be followed only by more brackets, which also means that a class selector has
    // to stand before the index: "Car:all[2]" parses and "Car[2]:all" does not.
    if (!word.empty() && word.front() != '[') throw ScriptError("unexpected text after ] in a name");
  }
  return out;
}

ClassWord ClassWord::parse(std::string_view word) {
  const IndexedName n = IndexedName::parse(word);
  if (n.indices.size() > 1) throw ScriptError("a class takes one index: \"" + std::string(word) + "\"");
  ClassWord out;
  out.name = n.name;
  if (!n.indices.empty()) out.index = static_cast<std::size_t>(n.indices.front());
  // The brackets are already gone, so for "Car:all[2]" the name is still "Car:all" here; it is cut
  // to "Car" and the index 2 is kept in out.index.
  const auto colon = out.name.find(':');
  if (colon != std::string::npos) {
    const std::string selector = out.name.substr(colon + 1);
    out.name.resize(colon);
    if (selector == "all")
      out.selector = Selector::all;
    else if (selector == "enabled")
      out.selector = Selector::enabled;
    else
      throw ScriptError("\"" + std::string(word) +
                        "\": a class is followed by :all or :enabled, not :" + selector);
  }
  return out;
}

// The order of ordered_components gives an index its meaning, and the filter changes the
// numbering. With three cars of which the first is disabled, Car[0] is the second one and
// Car:all[0] is the first.
std::vector<Component*> TargetResolver::components_of(std::string_view class_name, bool active_only) const {
  std::vector<Component*> out;
  for (Component* c : engine_.ordered_components())
    if (c->class_info().name == class_name && (active_only ? c->is_active_and_enabled() : live(*c)))
      out.push_back(c);
  return out;
}

// Looks at neither enabled nor active state, so a class whose components are all disabled is still
// recognised as a class and can get an error that says so.
bool TargetResolver::class_exists(std::string_view class_name) const {
  for (Component* c : engine_.ordered_components())
    if (c->class_info().name == class_name) return true;
  return false;
}

Component* TargetResolver::component(std::string_view class_word) const {
  const ClassWord w = ClassWord::parse(class_word);
  if (w.selector == ClassWord::Selector::usual && !w.index) {
    // The registered instance first: that is "the live one" even when a scene holds stray copies.
    for (Component* c : engine_.ordered_components()) {
      if (c->class_info().name != w.name) continue;
      if (c->class_info().instance) {
        // Only removal is checked, so a bare class name can yield a registered instance that is
        // disabled. An index or a selector skips this branch altogether.
        if (Component* registered = c->class_info().instance(); registered && !registered->removed())
          return registered;
      }
      // One component is enough to reach the class info; when it offers no usable instance, the
      // search below takes the first active one.
      break;
    }
  }
  const auto all = components_of(w.name, w.selector != ClassWord::Selector::all);
  const std::size_t i = w.index.value_or(0);
  // An index past the end gives null and not an exception, which leaves the wording of the failure
  // to the caller.
  return i < all.size() ? all[i] : nullptr;
}

SceneObject* TargetResolver::object_at_path(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* root : engine_.roots()) {
    if (root->name() != head || root->marked_for_destruction()) continue;
    if (slash == std::string_view::npos) return root;
    // Several roots may share a name. When this one lacks the rest of the path, the loop goes on
    // to the next.
    if (SceneObject* o = root->find_child(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

// Where the object part of "Canvas/Panel/Image.Image.color" ends: at the first dot before which an
// object stands (object names may hold dots of their own).
std::optional<std::size_t> TargetResolver::object_head_end(std::string_view path) const {
  // Takes an object named "Panel v1.2" in "Panel v1.2.active": nothing is called "Panel v1", so
  // the first dot is passed over, and the second one ends the object part. The dot > 0 test keeps
  // an empty name from being looked up.
  for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1))
    if (dot > 0 && object_at_path(path.substr(0, dot))) return dot;
  return std::nullopt;
}

// The deepest object of a path that exists, and the name under it that does not.
std::string TargetResolver::missing_object(std::string_view path) const {
  const auto slash = path.find('/');
  SceneObject* at = nullptr;
  for (SceneObject* root : engine_.roots())
    if (root->name() == path.substr(0, slash) && !root->marked_for_destruction()) at = root;
  if (!at) {
    std::vector<std::string> roots;
    for (SceneObject* root : engine_.roots())
      if (!root->marked_for_destruction()) roots.push_back(root->name());
    return "no component of class \"" + std::string(path.substr(0, slash)) +
           "\" in the loaded scenes and no scene root of that name (roots: " + name_list(roots) + ")";
  }
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Descends one name at a time, unlike object_at_path, so the message can name the exact step
  // that failed and list the children that do exist there.
  while (!rest.empty()) {
    const auto next = rest.find('/');
    const std::string_view name = rest.substr(0, next);
    SceneObject* child = at->find_child(name);
    if (!child) {
      std::vector<std::string> children;
      for (const auto& c : at->children()) children.push_back(c->name());
      return at->path() + " has no child \"" + std::string(name) + "\" (children: " + name_list(children) +
             ")";
    }
    at = child;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  return at->path() + " is there";
}

// The rest it returns is a view into path, so the text behind path must outlive the Head.
TargetResolver::Head TargetResolver::head_of(std::string_view path) const {
  if (path.starts_with("#")) {
    const auto dot = path.find('.');
    // For "#Player.active" the dot is at 7, so 6 characters from position 1 give "Player". Without
    // a dot the length is npos, which takes everything after the #.
    const std::string_view tag = path.substr(1, dot == std::string_view::npos ? dot : dot - 1);
    SceneObject* o = engine_.find_with_tag(tag);
    if (!o) throw ExpectationFailed("an active object tagged " + std::string(tag), "none");
    return {Value(o), dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1)};
  }
  const auto dot = path.find('.');
  const std::string_view first = path.substr(0, dot);
  // A class wins over a scene root of the same name, while a slash in the first part always means
  // an object path.
  if (first.find('/') == std::string_view::npos && class_exists(class_name_of(first))) {
    Component* c = component(first);
    if (!c) {
      const ClassWord w = ClassWord::parse(first);
      // Counted with the same filter component() used, so the number in the message is the range
      // the index was really tested against.
      const auto count = components_of(w.name, w.selector != ClassWord::Selector::all).size();
      if (w.index)
        throw ExpectationFailed(
            std::string(first),
            std::to_string(count) + " of them" + (w.selector == ClassWord::Selector::all ? "" : " active"));
      throw ExpectationFailed("an active " + std::string(first),
                              "none active (" + w.name + ":all reaches disabled ones)");
    }
    return {Value(c), dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1)};
  }
  if (auto end = object_head_end(path))
    return {Value(object_at_path(path.substr(0, *end))), path.substr(*end + 1)};
  // With no dot there is nothing to read, so the line itself is wrong. With a dot the path is well
  // formed and the scene simply lacks its front part.
  if (dot == std::string_view::npos) throw ScriptError("\"" + std::string(path) + "\" is not CLASS.FIELD");
  throw ExpectationFailed("a component or object " + std::string(path.substr(0, dot)),
                          missing_object(path.substr(0, dot)));
}

Reached TargetResolver::reach(std::string_view path) const {
  Head head = head_of(path);
  if (head.rest.empty()) throw ScriptError("\"" + std::string(path) + "\" is not CLASS.FIELD");
  Reached r;
  r.value = head.value;
  // The part already resolved, kept for error messages. For "Car.speed.x" the rest is "speed.x",
  // so 11 - 7 - 1 leaves the 3 characters of "Car". The check for an empty rest above guarantees
  // that there is a dot to subtract.
  std::string so_far(path.substr(0, path.size() - head.rest.size() - 1));
  std::string_view rest = head.rest;
  while (!rest.empty()) {
    const auto next = rest.find('.');
    const std::string_view part = rest.substr(0, next);
    if (part.empty()) throw ScriptError("an empty name after a dot in \"" + std::string(path) + "\"");
    r = step(r, part, so_far, next == std::string_view::npos);
    so_far.append(".").append(part);
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  return r;
}

// Tells whether a word reads something beyond an object or class, using the same order of tests as
// head_of so that the two agree. It looks only at the front of the path: the names after it may
// still fail in reach.
bool TargetResolver::is_field_path(std::string_view word) const {
  const auto dot = word.find('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  if (word.starts_with("#")) return true;
  const std::string_view first = word.substr(0, dot);
  if (first.find('/') == std::string_view::npos && class_exists(class_name_of(first))) return true;
  // A whole word that names an object stays that object, dots and all.
  return !object_at_path(word) && object_head_end(word).has_value();
}

// The fixed state names are tried before component classes, so a class that shares one of those
// names cannot be reached this way.
Value TargetResolver::object_part(SceneObject& o, std::string_view name, std::string_view so_far) const {
  if (name == "name") return Value(o.name());
  if (name == "tag") return Value(o.tag());
  if (name == "active") return Value(o.active_self());
  if (name == "activeInHierarchy") return Value(o.active_in_hierarchy());
  if (name == "childCount") return Value(static_cast<std::int64_t>(o.child_count()));
  if (name == "position") return engine::detail::to_value(o.transform().position());
  if (name == "eulerAngles") return engine::detail::to_value(o.transform().euler_angles());
  if (name == "localScale") return engine::detail::to_value(o.transform().local_scale());
  // One of its components by class name, enabled or not.
  for (const auto& c : o.components())
    if (!c->removed() && c->class_info().name == name) return Value(c.get());
  // Lists both what the object carries and the states it offers, so a misspelt name can be
  // corrected from the message alone.
  std::vector<std::string> states(std::begin(kObjectFields), std::end(kObjectFields));
  throw ExpectationFailed(std::string(so_far) + " to have " + std::string(name),
                          "no such field, state or component on " + o.path() +
                              " (components: " + components_on(o) + "; states: " + name_list(states) + ")");
}

Reached TargetResolver::step(const Reached& from, std::string_view part, std::string_view so_far,
                             bool last) const {
  const IndexedName n = IndexedName::parse(part);
  Reached out;
  if (auto* cp = std::get_if<Component*>(&from.value.data)) {
    if (!*cp) throw ExpectationFailed(std::string(so_far) + " to reference a component", "none");
    Component& c = **cp;
    if (const engine::Field* f = c.class_info().find_field(n.name)) {
      // A view that reads as its state word shows its named parts to a path that goes on.
      const bool into_parts = f->members && !last;
      // On the last step such a field gives its plain reading through get; with more names to
      // follow it gives the parts through members. The owner and field are recorded along with the
      // value.
      out = Reached{into_parts ? f->members(c) : f->get(c), &c, f, std::nullopt};
    } else if (n.name == "enabled") {
      out.value = Value(c.enabled());
    } else {
      // Not a field of the component: the object it sits on may know the name (active, position, a sibling).
      out.value = object_part(c.game_object(), n.name, so_far);
    }
  } else if (auto* op = std::get_if<SceneObject*>(&from.value.data)) {
    if (!*op) throw ExpectationFailed(std::string(so_far) + " to reference an object", "none");
    out.value = object_part(**op, n.name, so_far);
  } else if (const engine::Record* rec = from.value.as_record()) {
    const Value* v = rec->find(n.name);
    if (!v)
      throw ExpectationFailed(std::string(so_far) + " to have " + n.name,
                              "no such part; its parts are " + name_list(rec->names));
    // Owner, field and row are carried over from the previous step, so a part deep inside a record
    // still tells which component field it came from.
    out = Reached{*v, from.owner, from.field, from.row};
  } else {
    throw ExpectationFailed(std::string(so_far) + " to have parts (" + n.name + ")",
                            std::string(so_far) + " holds " + from.value.to_display() + ", which has none");
  }
  // Applies the indices from left to right, each to the result of the one before, so in grid[1][2]
  // the second index works on entry 1. row ends up as the last index, here 2.
  for (long long idx : n.indices) {
    auto* list = std::get_if<engine::ValueList>(&out.value.data);
    if (!list) throw ScriptError(std::string(so_far) + "." + n.name + " is not a list");
    if (static_cast<std::size_t>(idx) >= list->size())
      throw ExpectationFailed(std::string(so_far) + "." + n.name + " to have an entry " + std::to_string(idx),
                              std::to_string(list->size()) + " entries");
    // The list lives inside out.value, so the entry is copied out first; assigning straight from
    // it would overwrite the list while it is being read.
    Value item = (*list)[static_cast<std::size_t>(idx)];
    out.value = std::move(item);
    out.row = static_cast<std::size_t>(idx);
  }
  return out;
}

// Null means that the target names nothing at present. A path with a field part goes through
// field, so there a missing step throws instead.
SceneObject* TargetResolver::object(std::string_view target) const {
  if (target.starts_with("#") && target.find('.') == std::string_view::npos)
    return engine_.find_with_tag(target.substr(1));
  if (is_field_path(target)) {
    const Value v = field(target);
    if (auto* o = std::get_if<SceneObject*>(&v.data)) return *o;
    // A reference that is empty gives null, so the object is taken only from a component that is
    // there.
    if (auto* c = std::get_if<Component*>(&v.data)) return *c ? &(*c)->game_object() : nullptr;
    throw ScriptError(std::string(target) + " holds " + v.to_display() + ", not an object or component");
  }
  if (target.find('/') == std::string_view::npos && class_exists(class_name_of(target))) {
    Component* c = component(target);
    return c ? &c->game_object() : nullptr;
  }
  return object_at_path(target);
}

// Null also covers targets that name an object and not a component, including a bare #tag. The
// caller then falls back on the object itself, as the state expectation does for active and
// hidden.
Component* TargetResolver::target_component(std::string_view target) const {
  if (is_field_path(target)) {
    const Value v = field(target);
    if (auto* c = std::get_if<Component*>(&v.data)) return *c;
    return nullptr;
  }
  if (target.find('/') == std::string_view::npos && class_exists(class_name_of(target)))
    return component(target);
  return nullptr;
}

}  // namespace runner
