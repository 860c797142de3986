#pragma once
// The base of every behaviour. The engine calls the hooks below in a fixed order (see Engine::run_frame);
// within one phase, components run in scene hierarchy order, depth first.
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/class_info.h"
#include "engine/frame_hooks.h"
#include "engine/task.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& game_object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;  // its object's name

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, not removed, its object active in hierarchy and its scene alive.
  bool is_active_and_enabled() const {
    assert(active_and_enabled_ == computed_active_and_enabled());
    return active_and_enabled_;
  }
  // Whether the frame phases run its hooks: active and enabled, with its first frame behind it.
  bool runs_per_frame() const { return runs_per_frame_; }

  // The class's bindings and inspectable fields; subclasses return their own table.
  virtual const ClassInfo& class_info() const;

  // Starts a routine now; it runs up to its first co_await inside this call.
  void start_coroutine(Task task);
  void stop_all_coroutines();
  std::size_t running_coroutines() const { return tasks_.size(); }

  // Runs the bound operation `op` (or `fn`) after `delay` seconds of scaled game time, every `repeat`
  // seconds after that when repeat > 0. Ends only with this component's destruction or a cancel.
  void invoke(const std::string& op, double delay, double repeat = 0.0);
  void invoke(std::string name, std::function<void()> fn, double delay, double repeat = 0.0);
  void cancel_invoke(std::string_view name = {});  // empty: every delayed call of this component
  bool is_invoking(std::string_view name = {}) const;

  // Removes this component: its disable and destruction hooks run now and it never runs again.
  void remove();
  bool removed() const { return removed_; }

 protected:
  // Creation: once, when its object is first active.
  virtual void awake() {}
  virtual void on_enable() {}
  // First frame: once, before its first per-frame call.
  virtual void start() {}
  // The per-frame hooks do nothing here and are defined out of line: the frame calls them only on classes
  // that override them, and a guess at this empty body at every call would only cost time.
  virtual void update();
  virtual void late_update();
  virtual void fixed_update();
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_application_pause(bool /*paused*/) {}
  virtual void on_application_quit() {}

 private:
  friend class Engine;
  friend class SceneObject;
  friend class WaitScheduler;
  friend struct WaitAwaiter;

  void finish_task(Task::Handle h);
  void drop_tasks();
  // Recomputes the cached flags below; called by every change of a state they read (enabled, removed,
  // awoken, started, and its object's liveness and active-in-hierarchy flag).
  void refresh_active_and_enabled();
  bool computed_active_and_enabled() const;

  SceneObject* object_ = nullptr;
  std::uint8_t frame_hooks_ = all_frame_hooks;  // the per-frame hooks its class overrides
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
  bool started_ = false;
  bool removed_ = false;
  bool destroy_sent_ = false;
  // is_active_and_enabled() kept up to date by every change of what it reads, and the same with its first
  // frame behind it: a frame phase decides from the component alone, in one test.
  bool active_and_enabled_ = false;
  bool runs_per_frame_ = false;
  std::vector<Task> tasks_;
};

}  // namespace engine
