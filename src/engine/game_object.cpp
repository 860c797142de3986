/*
 * Keeps the object tree and its activity state. Each object is owned by its parent's children_, or
 * by the engine's roots_ when it has no parent, while parent_ is a plain pointer back up. Activity
 * is not stored but worked out by walking up parent_, so set_active() and set_parent() compare it
 * before and after a change and tell the engine only when a live object's state really differs.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::active_in_hierarchy() const {
  // One ancestor that is switched off or marked for destruction makes everything below it
  // inactive.
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_self_ || o->destroy_marked_) return false;
  return true;
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  // Under an inactive parent the flag changes but both readings are false, so no notice goes out.
  const bool before = active_in_hierarchy();
  active_self_ = active;
  const bool after = active_in_hierarchy();
  if (live_ && before != after) engine_->on_activation_changed(*this, after);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->is_descendant_of(*this))) return;  // would make a cycle
  // Pose and activity must be read before parent_ changes, as both depend on the old ancestors.
  const glm::vec3 world_pos = transform_.position();
  const glm::quat world_rot = transform_.rotation();
  const bool before = active_in_hierarchy();
  std::unique_ptr<GameObject> self = engine_->detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    // Gaining a parent drops the mark set by dont_destroy_on_load().
    survive_scene_loads_ = false;
  } else {
    engine_->roots_.push_back(std::move(self));
  }
  if (keep_world_pose) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
  }
  engine_->tree_changed();
  const bool after = active_in_hierarchy();
  if (live_ && before != after) engine_->on_activation_changed(*this, after);
}

GameObject* GameObject::find_child(std::string_view name_or_path) const {
  const auto slash = name_or_path.find('/');
  const std::string_view head = name_or_path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head || c->destroy_marked_) continue;
    if (slash == std::string_view::npos) return c.get();
    // A dead end does not stop the search: for "a/b" with two children named "a", the second is
    // tried when the first has no "b".
    if (GameObject* found = c->find_child(name_or_path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t GameObject::sibling_index() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

bool GameObject::is_descendant_of(const GameObject& other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void GameObject::dont_destroy_on_load() {
  if (parent_) set_parent(nullptr);
  survive_scene_loads_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // Taken before the move empties the pointer; the component is already in components_ when the
  // engine hears of it.
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_->on_component_attached(c);
}

bool GameObject::component_removed(const Component& c) { return c.removed(); }

}  // namespace engine
