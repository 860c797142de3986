#pragma once
// A scene object: name, tag, active flag, a parent and ordered children, a transform and components.
// Objects own their children and components; the engine owns the root objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/frame_hooks.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Engine;

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name, std::uint64_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& engine() const { return *engine_; }
  std::uint64_t id() const { return id_; }  // creation order, unique for the run

  const std::string& name() const { return name_; }
  void set_name(std::string name) {
    name_ = std::move(name);
    ++renames_;
  }
  // Grows with every set_name: a reader that keeps it with what it knows of the name knows it still holds.
  std::uint64_t renames() const { return renames_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  // Names from the root joined by "/".
  std::string path() const;

  bool active_self() const { return active_self_; }
  // The object and all its parents are active, and it is not marked for destruction. Kept up to date
  // by every change of an active flag, a mark or a parent, so reading it is free.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: a root). Keeps its world pose unless told otherwise.
  void set_parent(SceneObject* parent, bool keep_world_pose = true);
  std::size_t child_count() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A direct child by name, or a descendant by a "a/b/c" path; inactive ones included.
  SceneObject* find_child(std::string_view name_or_path) const;
  std::size_t sibling_index() const;
  bool is_descendant_of(const SceneObject& other) const;

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), frame_hooks_of<T>());
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !component_removed(*c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !component_removed(*c)) out.push_back(t);
    return out;
  }
  // Depth first from this object; skips inactive objects unless asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Survive scene loads; only root objects can (a child is moved to the root first).
  void dont_destroy_on_load();
  bool survives_scene_loads() const { return survive_scene_loads_; }
  bool marked_for_destruction() const { return destroy_marked_; }

  // Expires when the object is freed: a holder of a pointer that may outlive the object checks it
  // without asking the run's registry. Made at the first call, which is the one that allocates.
  std::weak_ptr<const void> lifetime() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  friend class Engine;
  friend class Component;

  void attach(std::unique_ptr<Component> component, std::uint8_t frame_hooks);
  static bool component_removed(const Component& c);
  // Recomputes the cached hierarchy flag here and below, as far as it changes.
  void refresh_active_in_hierarchy();
  void set_live();
  // Each component's cached active-and-enabled state follows the object's flags.
  void refresh_component_states();
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (T* t : get_components<T>()) out.push_back(t);
    for (const auto& child : children_) child->collect_in_children(out, include_inactive);
  }

  Engine* engine_;
  std::uint64_t id_;
  std::string name_;
  std::uint64_t renames_ = 0;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool live_ = false;  // its scene has been brought to life: hooks may run
  bool destroy_marked_ = false;
  bool survive_scene_loads_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  mutable std::shared_ptr<const void> life_;
  std::size_t registry_slot_ = 0;  // its place in the engine's list of live objects
};

// Shows or hides an object a scene field may leave unset; nothing for none.
inline void show(SceneObject* o, bool shown) {
  if (o) o->set_active(shown);
}

}  // namespace engine
