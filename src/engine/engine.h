#pragma once
// One application run: the object tree, the frame, the clocks, scene loading and every engine service.
// A new run is a new Engine; the preference store, the log and the build list outlive it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/engine_analytics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/physics.h"
#include "engine/prefab.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/scene_registry.h"
#include "engine/screen.h"
#include "engine/screen_overlays.h"
#include "engine/time.h"
#include "engine/wait_scheduler.h"

namespace engine {

class Collider;
class Component;
class PreferenceStore;

struct EngineSettings {
  double frame_time = 1.0 / 60.0;  // seconds of simulated time per frame
  double fixed_step = 0.02;        // physics step, seconds of scaled game time
  std::uint64_t seed = 1;
  double background_load_seconds = 0.5;  // how long a background load takes to reach 0.9
};

class Engine {
 public:
  Engine(const SceneRegistry& scenes, PreferenceStore& store, Log& log, EngineSettings settings = {});
  ~Engine();  // ends the run as a crash would: objects go without hooks; call shutdown() for a normal exit
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the run in progress on this (the frame) thread, or nullptr.
  static Engine* current();

  // --- the frame ---
  void run_frame();
  void run_frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) run_frame();
  }
  // A normal exit: quit hooks, every object destroyed with its hooks, the store flushed.
  void shutdown();

  // --- objects ---
  // A new object under `parent` (nullptr: a root). Outside scene building it is alive at once: each
  // component added to it gets its creation and enable hooks as it is added.
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  // A copy of the template, alive once fully built (all creation hooks see the whole copy).
  SceneObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);
  // Marks the object; it takes part in nothing more and is removed at the end of the frame.
  void destroy(SceneObject& object);
  // First active object with that name (or "a/b" path from a root) in hierarchy order.
  SceneObject* find(std::string_view name_or_path) const;
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_object_of_type() const {
    for (Component* c : ordered_components())
      if (auto* t = dynamic_cast<T*>(c); t && c->is_active_and_enabled()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_objects_of_type() const {
    std::vector<T*> out;
    for (Component* c : ordered_components())
      if (auto* t = dynamic_cast<T*>(c); t && c->is_active_and_enabled()) out.push_back(t);
    return out;
  }
  std::vector<SceneObject*> roots() const;
  // Whether `object` is an object of this run that has not been freed; never reads through the pointer.
  bool is_live(const SceneObject* object) const;
  // The object a transform belongs to, or nullptr for nullptr or a transform of no live object of this
  // run; never reads through the pointer, so a stale one is safe to ask about.
  SceneObject* object_of(const Transform* transform) const;
  // Every component of every object (active or not), in hierarchy order, depth first.
  const std::vector<Component*>& ordered_components() const;
  // Changes whenever objects or components are added, removed or moved: caches of the tree key on it,
  // together with the run's id (unique in the process).
  std::uint64_t structure_version() const { return structure_version_; }
  // Changes whenever an object of the run becomes active or inactive in the hierarchy.
  std::uint64_t activation_version() const { return activation_version_; }
  std::uint64_t run_id() const { return run_id_; }

  // --- scenes ---
  // Replaces the scene at the end of this frame; the rest of the frame still runs.
  bool load_scene(std::string_view name);
  bool load_scene(int build_index);
  std::shared_ptr<AsyncOperation> load_scene_async(std::string_view name);
  // Loads now, outside any frame (the start of a run): creation and enable hooks run before returning.
  bool load_scene_now(std::string_view name);
  const std::string& active_scene_name() const { return active_scene_; }
  int active_scene_index() const { return active_scene_index_; }
  std::uint64_t scene_loads() const { return scene_loads_; }

  // Delivers a trigger entry to every live, enabled component of `target`, in component order.
  void send_trigger_entry(SceneObject& target, Collider& other);

  // --- the outside world as the OS reports it ---
  void set_application_paused(bool paused);

  // --- services ---
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  MainThreadQueue& main_thread() { return main_thread_; }
  WaitScheduler& waits() { return waits_; }
  WaitScheduler::Now now() const { return {time_.time(), time_.unscaled_time(), time_.frame_count()}; }
  Physics& physics() { return physics_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Application& application() { return application_; }
  Resources& resources() { return resources_; }
  EngineAnalytics& analytics() { return analytics_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  // Ad views and the like, over every canvas.
  ScreenOverlays& overlays() { return overlays_; }
  const ScreenOverlays& overlays() const { return overlays_; }
  PreferenceStore& prefs() { return store_; }
  const PreferenceStore& prefs() const { return store_; }
  const SceneRegistry& scene_registry() const { return scenes_; }
  const EngineSettings& settings() const { return settings_; }
  // Seconds of simulated time per frame from the next frame on (a script's `set fps`).
  void set_frame_time(double seconds) { settings_.frame_time = seconds; }
  std::uint64_t garbage_collections() const { return garbage_collections_; }
  void collect_garbage() { ++garbage_collections_; }

 private:
  friend class SceneObject;
  friend class Component;

  // Hook delivery.
  void bring_to_life(SceneObject& object);
  void on_activation_changed(SceneObject& object, bool now_active);
  void wake(Component& c);
  void enable(Component& c);
  void disable(Component& c);
  void send_destroy(Component& c);
  void on_component_attached(Component& c);
  void on_component_removed(Component& c);
  template <class F>
  void guarded(Component& c, const char* hook, F&& f);
  void guarded_work(const std::function<void()>& work);

  // Objects announce their construction and destruction, so liveness and owner lookups are O(1).
  void register_object(SceneObject& object);
  void unregister_object(SceneObject& object);

  // Frame steps.
  void run_physics_steps();
  void run_first_frame_hooks();
  template <FrameHook hook, class Call>
  void run_phase(const char* name, Call call);
  // The components whose class overrides `hook`, in hierarchy order; rebuilt only after the tree changed
  // and never while a phase walks it.
  struct HookList {
    std::vector<Component*> components;
    std::uint64_t version = ~std::uint64_t{0};  // the structure version it was built for
  };
  const std::vector<Component*>& hook_list(FrameHook hook);
  void rebuild_hook_list(HookList& h, FrameHook hook);
  void end_of_frame();
  void destroy_marked();
  void free_removed_components();
  void advance_background_loads();
  void destroy_now(SceneObject& object, bool with_hooks);
  void apply_scene_load(const SceneDefinition& scene);
  void tree_changed() {
    order_dirty_ = true;
    ++structure_version_;
  }
  std::vector<Component*> subtree_components(SceneObject& object) const;
  // A list for a walk whose hooks may start walks of their own: each level of nesting has its own,
  // kept for the next time, so that switching objects on and off in a frame allocates nothing.
  class ScratchList {
   public:
    explicit ScratchList(Engine& e);
    ~ScratchList() { --engine_.scratch_depth_; }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<Component*>& operator*() { return list_; }

   private:
    Engine& engine_;
    std::vector<Component*>& list_;
  };
  std::unique_ptr<SceneObject> detach(SceneObject& object);

  const SceneRegistry& scenes_;
  PreferenceStore& store_;
  Log& log_;
  EngineSettings settings_;
  Time time_;
  Random random_;
  MainThreadQueue main_thread_;
  WaitScheduler waits_;
  Physics physics_;
  Input input_;
  Application application_;
  Resources resources_;
  EngineAnalytics analytics_;
  Screen screen_;
  ScreenOverlays overlays_;

  // Every object made and not yet freed, in no order; each knows its slot here, so coming and going
  // costs no allocation of its own and no search (a track makes and frees hundreds at every launch). The
  // lookups by address are rare (a script's field, the window's report of the player's car) and walk it.
  std::vector<SceneObject*> live_objects_;
  HookList hook_lists_[3];  // update, late update, fixed update
  std::vector<std::unique_ptr<std::vector<Component*>>> scratch_;
  std::size_t scratch_depth_ = 0;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  mutable std::vector<Component*> order_;
  mutable bool order_dirty_ = true;
  std::uint64_t structure_version_ = 0;
  std::uint64_t activation_version_ = 0;
  std::uint64_t run_id_ = 0;
  std::uint64_t next_object_id_ = 1;
  bool building_scene_ = false;
  double physics_accumulator_ = 0.0;
  std::vector<SceneObject*> pending_destroy_;
  std::vector<SceneObject*>
      objects_with_removed_;      // their removed components are freed at the end of the frame
  bool maybe_unstarted_ = false;  // some enabled component still awaits its first frame
  const SceneDefinition* pending_load_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> background_loads_;
  std::string active_scene_;
  int active_scene_index_ = -1;
  std::uint64_t scene_loads_ = 0;
  std::uint64_t garbage_collections_ = 0;
  bool shut_down_ = false;
};

}  // namespace engine
