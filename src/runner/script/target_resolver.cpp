#include "runner/script/target_resolver.h"

#include "engine/component.h"
#include "engine/scene_object.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"

namespace runner {

using engine::Component;
using engine::SceneObject;
using engine::Value;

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
    if (!n || *n < 0) throw ScriptError("bad index in \"" + std::string(word) + "\"");
    out.indices.push_back(*n);
    word = word.substr(close + 1);
    if (!word.empty() && word.front() != '[') throw ScriptError("unexpected text after ] in a name");
  }
  return out;
}

std::vector<Component*> TargetResolver::components_of(std::string_view class_name, bool active_only) const {
  std::vector<Component*> out;
  for (Component* c : engine_.ordered_components())
    if (c->class_info().name == class_name && (!active_only || c->is_active_and_enabled())) out.push_back(c);
  return out;
}

bool TargetResolver::class_exists(std::string_view class_name) const {
  for (Component* c : engine_.ordered_components())
    if (c->class_info().name == class_name) return true;
  return false;
}

Component* TargetResolver::component(std::string_view class_word) const {
  const IndexedName n = IndexedName::parse(class_word);
  if (n.indices.size() > 1) throw ScriptError("a class takes one index: \"" + std::string(class_word) + "\"");
  if (n.indices.empty()) {
    // The registered instance first: that is "the live one" even when a scene holds stray copies.
    for (Component* c : engine_.ordered_components()) {
      if (c->class_info().name != n.name) continue;
      if (c->class_info().instance) {
        if (Component* live = c->class_info().instance(); live && !live->removed()) return live;
      }
      break;
    }
    auto all = components_of(n.name);
    return all.empty() ? nullptr : all.front();
  }
  auto all = components_of(n.name);
  const auto i = static_cast<std::size_t>(n.indices.front());
  return i < all.size() ? all[i] : nullptr;
}

bool TargetResolver::is_field_path(std::string_view word) const {
  const auto dot = word.find('.');
  if (dot == std::string_view::npos) return false;
  return class_exists(IndexedName::parse(word.substr(0, dot)).name);
}

Value TargetResolver::field(std::string_view path) const {
  const auto dot = path.find('.');
  if (dot == std::string_view::npos) throw ScriptError("\"" + std::string(path) + "\" is not CLASS.FIELD");
  const std::string_view head = path.substr(0, dot);
  Component* c = component(head);
  if (!c) {
    if (!class_exists(IndexedName::parse(head).name))
      throw ExpectationFailed("a component " + std::string(head),
                              "no component of that class in the loaded scenes");
    throw ExpectationFailed("an active " + std::string(head), "none active");
  }
  Value v(c);
  std::string_view rest = path.substr(dot + 1);
  std::string so_far(head);
  while (!rest.empty()) {
    const auto next = rest.find('.');
    const std::string_view part = rest.substr(0, next);
    v = step(v, part, so_far);
    so_far.append(".").append(part);
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  return v;
}

Value TargetResolver::step(const Value& from, std::string_view part, std::string_view so_far) const {
  const IndexedName n = IndexedName::parse(part);
  Value v;
  if (auto* cp = std::get_if<Component*>(&from.data)) {
    if (!*cp) throw ExpectationFailed(std::string(so_far) + " to reference a component", "none");
    const engine::Field* f = (*cp)->class_info().find_field(n.name);
    // Not a field of the component: the object it sits on may know the name (active, position, a sibling).
    if (!f) return step(Value(&(*cp)->game_object()), part, so_far);
    v = f->get(**cp);
  } else if (auto* op = std::get_if<SceneObject*>(&from.data)) {
    SceneObject* o = *op;
    if (!o) throw ExpectationFailed(std::string(so_far) + " to reference an object", "none");
    // An object's own state, or one of its components by class name.
    if (n.name == "name")
      v = Value(o->name());
    else if (n.name == "tag")
      v = Value(o->tag());
    else if (n.name == "active")
      v = Value(o->active_self());
    else if (n.name == "activeInHierarchy")
      v = Value(o->active_in_hierarchy());
    else if (n.name == "childCount")
      v = Value(static_cast<std::int64_t>(o->child_count()));
    else if (n.name == "position")
      v = engine::detail::to_value(o->transform().position());
    else if (n.name == "eulerAngles")
      v = engine::detail::to_value(o->transform().euler_angles());
    else {
      Component* found = nullptr;
      for (const auto& c : o->components())
        if (!c->removed() && c->class_info().name == n.name) {
          found = c.get();
          break;
        }
      if (!found)
        throw ExpectationFailed(std::string(so_far) + " to have " + n.name, "no such field or component");
      v = Value(found);
    }
  } else {
    throw ExpectationFailed(std::string(so_far) + " to reference a component or object", from.to_display());
  }
  for (long long idx : n.indices) {
    auto* list = std::get_if<engine::ValueList>(&v.data);
    if (!list) throw ScriptError(std::string(so_far) + "." + n.name + " is not a list");
    if (static_cast<std::size_t>(idx) >= list->size())
      throw ExpectationFailed(std::string(so_far) + "." + n.name + " to have an entry " + std::to_string(idx),
                              std::to_string(list->size()) + " entries");
    Value item = (*list)[static_cast<std::size_t>(idx)];
    v = std::move(item);
  }
  return v;
}

SceneObject* TargetResolver::object_at_path(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* root : engine_.roots()) {
    if (root->name() != head || root->marked_for_destruction()) continue;
    if (slash == std::string_view::npos) return root;
    if (SceneObject* o = root->find_child(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

SceneObject* TargetResolver::object(std::string_view target) const {
  if (target.starts_with("#")) return engine_.find_with_tag(target.substr(1));
  if (is_field_path(target)) {
    const Value v = field(target);
    if (auto* o = std::get_if<SceneObject*>(&v.data)) return *o;
    if (auto* c = std::get_if<Component*>(&v.data)) return *c ? &(*c)->game_object() : nullptr;
    throw ScriptError(std::string(target) + " holds " + v.to_display() + ", not an object or component");
  }
  if (target.find('/') == std::string_view::npos && class_exists(IndexedName::parse(target).name)) {
    Component* c = component(target);
    return c ? &c->game_object() : nullptr;
  }
  return object_at_path(target);
}

Component* TargetResolver::target_component(std::string_view target) const {
  if (is_field_path(target)) {
    const Value v = field(target);
    if (auto* c = std::get_if<Component*>(&v.data)) return *c;
    return nullptr;
  }
  if (target.find('/') == std::string_view::npos && class_exists(IndexedName::parse(target).name))
    return component(target);
  return nullptr;
}

}  // namespace runner
