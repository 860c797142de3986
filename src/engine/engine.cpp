#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include "engine/component.h"
#include "engine/hierarchy_walk.h"
#include "engine/preference_store.h"

namespace engine {

namespace {
// The engines alive on this thread, oldest first; the newest is the current one. Engines need not end in the
// order they began, and one that ends hands the title back only to an engine still alive.
thread_local std::vector<Engine*> g_engines;
}  // namespace

Engine::Engine(const SceneRegistry& scenes, PreferenceStore& store, Log& log, EngineSettings settings)
    : scenes_(scenes),
      store_(store),
      log_(log),
      settings_(settings),
      random_(settings.seed),
      physics_(*this) {
  static std::atomic<std::uint64_t> runs{0};
  run_id_ = ++runs;
  time_.fixed_delta_time_ = settings_.fixed_step;
  g_engines.push_back(this);
  log_.set_stamp(0, 0.0);
}

Engine::~Engine() {
  // A crash keeps no promises: no hooks, nothing flushed. Only memory is given back, once no answer thread
  // can still be reaching into it.
  main_thread_.settle();
  for (auto& root : roots_)
    for (Component* c : subtree_components(*root)) c->drop_tasks();
  roots_.clear();
  std::erase(g_engines, this);
}

Engine* Engine::current() {
  return g_engines.empty() ? nullptr : g_engines.back();
}

// ---------------------------------------------------------------------------------------------------
// The frame. Everything that happens in one frame happens here, in this order.
// ---------------------------------------------------------------------------------------------------
void Engine::run_frame() {
  // 1. Sample the clock once; every wait and every reader sees this frame's time.
  time_.advance(settings_.frame_time);
  application_.clock().advance(settings_.frame_time);
  log_.set_stamp(time_.frame_count(), time_.unscaled_time());
  analytics_.frame_ = time_.frame_count();

  // 2. Work that other threads posted, then the outside answers due in this frame, in due order; answers due
  //    in the next frame start their threads now and run alongside this frame. Each runs guarded, as a hook.
  main_thread_.drain(time_.unscaled_time(), settings_.frame_time,
                     [this](const std::function<void()>& work) { guarded_work(work); });

  // 3. Physics at its fixed step: movement in the physics hooks, then trigger entries to both sides.
  run_physics_steps();

  // 4. First-frame hooks of components that have not run yet (objects created last frame start now).
  run_first_frame_hooks();

  // 5. Per-frame hooks.
  run_phase<hook_update>("update", [](Component& c) { c.update(); });

  // 6. Waits and delayed calls that are due on this frame's clocks.
  waits_.run_due(now());

  // 7. Late-frame hooks, after all per-frame work (cameras follow what moved).
  run_phase<hook_late_update>("late_update", [](Component& c) { c.late_update(); });

  // 8. End of frame: destruction, a requested scene load, then the store commits what changed; the answer
  //    threads started during the frame have finished, so what is seen between frames never depends on them.
  end_of_frame();
}

void Engine::run_physics_steps() {
  physics_accumulator_ += time_.delta_time();
  // Tolerance: twelve 1/60 s frames must give exactly ten 0.02 s steps.
  while (physics_accumulator_ + 1e-9 >= settings_.fixed_step) {
    physics_accumulator_ -= settings_.fixed_step;
    run_phase<hook_fixed_update>("fixed_update", [](Component& c) { c.fixed_update(); });
    physics_.step();
  }
}

void Engine::run_first_frame_hooks() {
  // Most frames start nobody; only walk the tree when something was enabled and has not started yet.
  if (!maybe_unstarted_) return;
  maybe_unstarted_ = false;
  ScratchList scratch(*this);
  std::vector<Component*>& snapshot = *scratch;
  snapshot = ordered_components();
  for (Component* c : snapshot) {
    if (c->started_ || !c->is_active_and_enabled()) continue;
    c->started_ = true;
    c->refresh_active_and_enabled();
    guarded(*c, "start", [c] { c->start(); });
  }
}

template <FrameHook hook, class Call>
void Engine::run_phase(const char* name, Call call) {
  // The list stands still for the whole phase, as a snapshot would: objects created during the phase
  // join next frame (they have not started anyway), destroyed ones are only marked. Whether a component
  // runs is read just before its turn, so what earlier hooks of the phase switched on or off counts.
  const std::vector<Component*>& list = hook_list(hook);
  for (Component* c : list) {
    assert(c->runs_per_frame_ == (c->started_ && c->is_active_and_enabled()));
    if (!c->runs_per_frame_) continue;
    guarded(*c, name, [c, call] { call(*c); });
  }
}

const std::vector<Component*>& Engine::hook_list(FrameHook hook) {
  HookList& h = hook_lists_[hook == hook_update ? 0 : hook == hook_late_update ? 1 : 2];
  if (h.version != structure_version_) [[unlikely]]
    rebuild_hook_list(h, hook);
  return h.components;
}

void Engine::rebuild_hook_list(HookList& h, FrameHook hook) {
  h.components.clear();
  for (Component* c : ordered_components())
    if (c->frame_hooks_ & hook) h.components.push_back(c);
  h.version = structure_version_;
}

void Engine::end_of_frame() {
  // Objects marked for destruction leave first, so a scene load never sees them half gone.
  if (!pending_destroy_.empty()) destroy_marked();
  if (!background_loads_.empty()) advance_background_loads();
  if (const SceneDefinition* scene = std::exchange(pending_load_, nullptr)) apply_scene_load(*scene);
  if (!objects_with_removed_.empty()) free_removed_components();
  store_.commit();
  main_thread_.settle();
}

void Engine::destroy_marked() {
  std::vector<SceneObject*> doomed;
  doomed.swap(pending_destroy_);
  // A marked object under a marked ancestor goes with it; visiting it afterwards would read freed memory.
  std::erase_if(doomed, [](SceneObject* o) {
    for (SceneObject* p = o->parent(); p; p = p->parent())
      if (p->marked_for_destruction()) return true;
    return false;
  });
  for (SceneObject* o : doomed) destroy_now(*o, true);
}

void Engine::free_removed_components() {
  // Memory of components that removed themselves during the frame.
  std::vector<SceneObject*> swept;
  swept.swap(objects_with_removed_);
  for (SceneObject* o : swept)
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
  if (!swept.empty()) tree_changed();
}

void Engine::shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  main_thread_.settle();
  for (Component* c : std::vector<Component*>(ordered_components()))
    if (c->is_active_and_enabled()) guarded(*c, "on_application_quit", [c] { c->on_application_quit(); });
  while (!roots_.empty()) destroy_now(*roots_.back(), true);
  store_.flush();
}

// ---------------------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------------------
SceneObject& Engine::create_object(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name), next_object_id_++);
  SceneObject& ref = *object;
  ref.parent_ = parent;
  ref.refresh_active_in_hierarchy();
  if (parent)
    parent->children_.push_back(std::move(object));
  else
    roots_.push_back(std::move(object));
  // Alive at once unless a scene or a template is being built; then the builder's caller brings it to life.
  ref.live_ = !building_scene_ && (!parent || parent->live_);
  tree_changed();
  return ref;
}

SceneObject& Engine::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
  const bool was_building = std::exchange(building_scene_, true);
  SceneObject& object = create_object(prefab.name, parent);
  object.transform().set_position(position);
  object.transform().set_rotation(rotation);
  if (prefab.build) prefab.build(object);
  building_scene_ = was_building;
  if (!building_scene_ && (!parent || parent->live_)) bring_to_life(object);
  return object;
}

void Engine::destroy(SceneObject& object) {
  if (object.destroy_marked_) return;
  const bool was_active = object.active_in_hierarchy();
  // Marked first, so that disable hooks already see the object as gone.
  object.destroy_marked_ = true;
  object.refresh_active_in_hierarchy();
  if (object.live_ && was_active) on_activation_changed(object, false);
  pending_destroy_.push_back(&object);
}

void Engine::destroy_now(SceneObject& object, bool with_hooks) {
  // The object may already be gone with a parent destroyed earlier in the same sweep.
  bool found = false;
  for (const auto& r : roots_) {
    if (r.get() == &object || object.is_descendant_of(*r)) {
      found = true;
      break;
    }
  }
  if (!found) return;
  for (Component* c : subtree_components(object)) {
    if (with_hooks) {
      if (c->enable_sent_) disable(*c);
      send_destroy(*c);
    }
    c->drop_tasks();
    waits_.cancel_calls(*c, {});
  }
  const auto inside = [&](SceneObject* o) { return o == &object || o->is_descendant_of(object); };
  std::erase_if(pending_destroy_, inside);
  std::erase_if(objects_with_removed_, inside);
  detach(object);
  tree_changed();
}

std::unique_ptr<SceneObject> Engine::detach(SceneObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

namespace {
// The first active object in hierarchy order that `match` accepts; inactive ones hide their children.
template <class Match>
SceneObject* first_active(const std::vector<std::unique_ptr<SceneObject>>& roots, Match match) {
  SceneObject* found = nullptr;
  walk_hierarchy(roots, [&](SceneObject& o) {
    if (!o.active_in_hierarchy()) return Walk::skip_children;
    if (!match(o)) return Walk::into;
    found = &o;
    return Walk::stop;
  });
  return found;
}
}  // namespace

SceneObject* Engine::find(std::string_view name_or_path) const {
  const auto slash = name_or_path.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view head = name_or_path.substr(0, slash);
    for (const auto& r : roots_) {
      if (r->name() != head || !r->active_in_hierarchy()) continue;
      if (SceneObject* o = r->find_child(name_or_path.substr(slash + 1)); o && o->active_in_hierarchy())
        return o;
    }
    return nullptr;
  }
  return first_active(roots_, [&](const SceneObject& o) { return o.name() == name_or_path; });
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  walk_hierarchy(roots_, [&](SceneObject& o) {
    if (!o.active_in_hierarchy()) return Walk::skip_children;
    if (o.tag() == tag) out.push_back(&o);
    return Walk::into;
  });
  return out;
}

SceneObject* Engine::find_with_tag(std::string_view tag) const {
  return first_active(roots_, [&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

void Engine::register_object(SceneObject& object) {
  object.registry_slot_ = live_objects_.size();
  live_objects_.push_back(&object);
}

void Engine::unregister_object(SceneObject& object) {
  // The last object takes the freed slot.
  SceneObject* last = live_objects_.back();
  live_objects_[object.registry_slot_] = last;
  last->registry_slot_ = object.registry_slot_;
  live_objects_.pop_back();
}

bool Engine::is_live(const SceneObject* object) const {
  return std::find(live_objects_.begin(), live_objects_.end(), object) != live_objects_.end();
}

SceneObject* Engine::object_of(const Transform* transform) const {
  // Only live objects are read, never the transform asked about.
  for (SceneObject* o : live_objects_)
    if (&o->transform() == transform) return o;
  return nullptr;
}

namespace {
void append_components(SceneObject& object, std::vector<Component*>& out) {
  walk_hierarchy(object, [&out](SceneObject& o) {
    for (const auto& c : o.components())
      if (!c->removed()) out.push_back(c.get());
    return Walk::into;
  });
}
}  // namespace

const std::vector<Component*>& Engine::ordered_components() const {
  if (order_dirty_) {
    order_.clear();
    for (const auto& r : roots_) append_components(*r, order_);
    order_dirty_ = false;
  }
  return order_;
}

std::vector<Component*> Engine::subtree_components(SceneObject& object) const {
  std::vector<Component*> out;
  append_components(object, out);
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------------------------------
template <class F>
void Engine::guarded(Component& c, const char* hook, F&& f) {
  // A failing behaviour is logged and the frame goes on, as on a device.
  try {
    f();
  } catch (const std::exception& e) {
    log_.error("exception in " + c.class_info().name + "." + hook + " on " + c.game_object().path() + ": " +
               e.what());
  } catch (...) {
    log_.error("exception in " + c.class_info().name + "." + hook + " on " + c.game_object().path());
  }
}

void Engine::guarded_work(const std::function<void()>& work) {
  // Handed-over work fails as a hook does: logged, and the frame goes on.
  try {
    work();
  } catch (const std::exception& e) {
    log_.error(std::string("exception in work handed to the frame thread: ") + e.what());
  } catch (...) {
    log_.error("exception in work handed to the frame thread");
  }
}

void Engine::bring_to_life(SceneObject& object) {
  walk_hierarchy(object, [](SceneObject& o) {
    o.set_live();
    return Walk::into;
  });
  if (object.active_in_hierarchy()) on_activation_changed(object, true);
}

Engine::ScratchList::ScratchList(Engine& e)
    : engine_(e), list_([&e]() -> std::vector<Component*>& {
        if (e.scratch_depth_ == e.scratch_.size())
          e.scratch_.push_back(std::make_unique<std::vector<Component*>>());
        std::vector<Component*>& list = *e.scratch_[e.scratch_depth_++];
        list.clear();
        return list;
      }()) {}

void Engine::on_activation_changed(SceneObject& object, bool now_active) {
  ++activation_version_;
  ScratchList scratch(*this);
  std::vector<Component*>& comps = *scratch;
  append_components(object, comps);
  if (now_active) {
    for (Component* c : comps) {
      if (c->removed_ || !c->object_->active_in_hierarchy()) continue;
      wake(*c);
      if (c->enabled_ && !c->removed_ && c->object_->active_in_hierarchy()) enable(*c);
    }
  } else {
    for (Component* c : comps) {
      if (c->enable_sent_) disable(*c);
      c->drop_tasks();
    }
  }
}

void Engine::wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.refresh_active_and_enabled();
  guarded(c, "awake", [&c] { c.awake(); });
}

void Engine::enable(Component& c) {
  if (c.enable_sent_ || !c.awoken_) return;
  c.enable_sent_ = true;
  if (!c.started_) maybe_unstarted_ = true;
  guarded(c, "on_enable", [&c] { c.on_enable(); });
}

void Engine::disable(Component& c) {
  if (!c.enable_sent_) return;
  c.enable_sent_ = false;
  guarded(c, "on_disable", [&c] { c.on_disable(); });
}

void Engine::send_destroy(Component& c) {
  if (!c.awoken_ || c.destroy_sent_) return;
  c.destroy_sent_ = true;
  guarded(c, "on_destroy", [&c] { c.on_destroy(); });
}

void Engine::on_component_attached(Component& c) {
  tree_changed();
  SceneObject& o = *c.object_;
  if (!o.live_ || !o.active_in_hierarchy()) return;
  wake(c);
  if (c.enabled_ && !c.removed_ && o.active_in_hierarchy()) enable(c);
}

void Engine::on_component_removed(Component& c) {
  if (c.enable_sent_) disable(c);
  c.removed_ = true;
  c.refresh_active_and_enabled();
  objects_with_removed_.push_back(c.object_);
  send_destroy(c);
  c.drop_tasks();
  waits_.cancel_calls(c, {});
  tree_changed();
}

void Engine::send_trigger_entry(SceneObject& target, Collider& other) {
  // By index and up to the count at the start: a hook may add components, which join later entries.
  const std::size_t count = target.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = target.components_[i].get();
    if (!c->is_active_and_enabled()) continue;
    guarded(*c, "on_trigger_enter", [c, &other] { c->on_trigger_enter(other); });
  }
}

void Engine::set_application_paused(bool paused) {
  if (application_.in_background() == paused) return;
  application_.notify_pause(paused);
  for (Component* c : std::vector<Component*>(ordered_components()))
    if (c->is_active_and_enabled())
      guarded(*c, "on_application_pause", [c, paused] { c->on_application_pause(paused); });
}

// ---------------------------------------------------------------------------------------------------
// Scenes
// ---------------------------------------------------------------------------------------------------
bool Engine::load_scene(std::string_view name) {
  const SceneDefinition* scene = scenes_.find(name);
  if (!scene) {
    log_.error("scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  pending_load_ = scene;
  return true;
}

bool Engine::load_scene(int build_index) {
  const SceneDefinition* scene = scenes_.at(build_index);
  if (!scene) {
    log_.error("no scene at build position " + std::to_string(build_index));
    return false;
  }
  pending_load_ = scene;
  return true;
}

std::shared_ptr<AsyncOperation> Engine::load_scene_async(std::string_view name) {
  const SceneDefinition* scene = scenes_.find(name);
  if (!scene) {
    log_.error("scene \"" + std::string(name) + "\" is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->build_index_ = scene->build_index;
  background_loads_.push_back(op);
  return op;
}

void Engine::advance_background_loads() {
  for (auto it = background_loads_.begin(); it != background_loads_.end();) {
    AsyncOperation& op = **it;
    op.elapsed_ += time_.unscaled_delta_time();
    const double loaded = settings_.background_load_seconds <= 0
                              ? 1.0
                              : std::min(1.0, op.elapsed_ / settings_.background_load_seconds);
    op.progress_ = 0.9 * loaded;
    if (loaded >= 1.0 && op.allow_scene_activation && !pending_load_) {
      pending_load_ = scenes_.at(op.build_index_);
      op.progress_ = 1.0;
      op.done_ = true;
      it = background_loads_.erase(it);
      continue;
    }
    ++it;
  }
}

bool Engine::load_scene_now(std::string_view name) {
  const SceneDefinition* scene = scenes_.find(name);
  if (!scene) {
    log_.error("scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  apply_scene_load(*scene);
  return true;
}

void Engine::apply_scene_load(const SceneDefinition& scene) {
  // Everything that does not survive scene loads goes, with its hooks.
  std::vector<SceneObject*> leaving;
  for (const auto& r : roots_)
    if (!r->survive_scene_loads_) leaving.push_back(r.get());
  for (SceneObject* o : leaving) destroy_now(*o, true);

  active_scene_ = scene.name;
  active_scene_index_ = scene.build_index;
  ++scene_loads_;

  // Build the whole scene first, then bring it to life in hierarchy order.
  const std::size_t first_new = roots_.size();
  building_scene_ = true;
  try {
    scene.build(*this);
  } catch (const std::exception& e) {
    log_.error("scene \"" + scene.name + "\" failed to build: " + e.what());
  }
  building_scene_ = false;
  std::vector<SceneObject*> arrived;
  for (std::size_t i = first_new; i < roots_.size(); ++i) arrived.push_back(roots_[i].get());
  for (SceneObject* o : arrived) bring_to_life(*o);
}

}  // namespace engine
