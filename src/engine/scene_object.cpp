/*
 * Keeps the object tree and the activity flags cached in it consistent. Changes to an active flag
 * or a parent recompute the cached flag down the subtree, updating component states on the way,
 * and only then tell the engine, provided the object is live and its effective state changed.
 * Ownership of an object moves between a parent's child list and the engine's roots.
 */
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)), transform_(*this) {
  engine_->register_object(*this);
}

SceneObject::~SceneObject() {
  engine_->unregister_object(*this);
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::refresh_active_in_hierarchy() {
  // Reads the parent's cached flag rather than walking up, so a parent must be refreshed before
  // its children; that is why the flag is stored before the recursion below.
  const bool now = active_self_ && !destroy_marked_ && (!parent_ || parent_->active_in_hierarchy_);
  if (now == active_in_hierarchy_) return;  // nothing below depends on anything else that changed
  active_in_hierarchy_ = now;
  refresh_component_states();
  for (const auto& child : children_) child->refresh_active_in_hierarchy();
}

void SceneObject::set_live() {
  live_ = true;
  refresh_component_states();
}

void SceneObject::refresh_component_states() {
  for (const auto& c : components_) c->refresh_active_and_enabled();
}

void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  const bool before = active_in_hierarchy();
  active_self_ = active;
  refresh_active_in_hierarchy();
  const bool after = active_in_hierarchy();
  // Activating a child under an inactive parent changes active_self_ but not the effective state,
  // so the engine is not notified.
  if (live_ && before != after) engine_->on_activation_changed(*this, after);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world_pose) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->is_descendant_of(*this))) return;  // would make a cycle
  // The world pose has to be read while the old parent still applies; it is written back once the
  // new one is in place.
  const glm::vec3 world_pos = transform_.position();
  const glm::quat world_rot = transform_.rotation();
  const bool before = active_in_hierarchy();
  // Takes over ownership, which keeps the object alive between the two lists; parent_ still names
  // the old parent during the call.
  std::unique_ptr<SceneObject> self = engine_->detach(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    // Only roots survive scene loads, so gaining a parent drops the flag.
    survive_scene_loads_ = false;
  } else {
    engine_->roots_.push_back(std::move(self));
  }
  transform_.mark_changed();
  if (keep_world_pose) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
  }
  refresh_active_in_hierarchy();
  engine_->tree_changed();
  const bool after = active_in_hierarchy();
  if (live_ && before != after) engine_->on_activation_changed(*this, after);
}

SceneObject* SceneObject::find_child(std::string_view name_or_path) const {
  const auto slash = name_or_path.find('/');
  const std::string_view head = name_or_path.substr(0, slash);
  // Siblings may share a name: for "a/b", if the first "a" has no "b", the next "a" is tried.
  // Children marked for destruction are passed over, along with everything below them.
  for (const auto& c : children_) {
    if (c->name_ != head || c->destroy_marked_) continue;
    if (slash == std::string_view::npos) return c.get();
    if (SceneObject* found = c->find_child(name_or_path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t SceneObject::sibling_index() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

bool SceneObject::is_descendant_of(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::dont_destroy_on_load() {
  if (parent_) set_parent(nullptr);
  // Set after the move to the root, when the object has no parent.
  survive_scene_loads_ = true;
}

void SceneObject::attach(std::unique_ptr<Component> component, std::uint8_t frame_hooks) {
  // Builds the class's table now, which registers the per-run reset of its instance before the
  // component can register itself.
  component->class_info();
  component->object_ = this;
  component->frame_hooks_ = frame_hooks;
  // The pointer is moved from on the next line, so the component is reached through this
  // reference; it stays good if the vector reallocates, since only the owning pointers move.
  Component& c = *component;
  components_.push_back(std::move(component));
  c.refresh_active_and_enabled();
  engine_->on_component_attached(c);
}

bool SceneObject::component_removed(const Component& c) {
  return c.removed();
}

}  // namespace engine
