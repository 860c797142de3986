/*
 * Turns a component's requests into work for its engine: enabling, routines, delayed calls and
 * removal. The component owns its routines in tasks_, while the engine's wait scheduler resumes
 * them and holds the delayed calls. State changes refresh two cached flags that the frame phases
 * read, and hooks go out through the engine, which sends each enable or disable only once.
 */
#include "engine/component.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

Component::~Component() = default;

void Component::update() {}
void Component::late_update() {}
void Component::fixed_update() {}

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}
const std::string& Component::name() const {
  return object_->name();
}

const ClassInfo& Component::class_info() const {
  static const ClassInfo info = ClassBuilder<Component>("Component").build();
  return info;
}

bool Component::computed_active_and_enabled() const {
  // awoken_ is tested before object_ is read, so a component without an object yields false
  // instead of dereferencing null.
  return enabled_ && !removed_ && awoken_ && object_->live_ && object_->active_in_hierarchy();
}

void Component::refresh_active_and_enabled() {
  active_and_enabled_ = computed_active_and_enabled();
  runs_per_frame_ = active_and_enabled_ && started_;
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled || removed_) return;
  enabled_ = enabled;
  // Refreshed before the hooks go out, so on_enable and on_disable already see the new state.
  refresh_active_and_enabled();
  if (!object_->live_ || !object_->active_in_hierarchy()) return;
  // A component that disables itself in awake gets neither hook: enable_sent_ is still false, and
  // the engine then finds it disabled.
  if (enabled)
    engine().enable(*this);
  else
    engine().disable(*this);
}

void Component::start_coroutine(Task task) {
  if (!task.handle()) return;
  if (removed_ || !object_->active_in_hierarchy()) {
    engine().log().error("cannot start a routine on " + object_->path() + ": the object is inactive");
    return;
  }
  Task::Handle h = task.handle();
  h.promise().owner = this;
  // Owner and storage come before the first resume, because the body may await, stop itself or
  // finish inside that call.
  tasks_.push_back(std::move(task));
  engine().waits().resume(h);
}

void Component::finish_task(Task::Handle h) {
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      engine().log().error("routine of " + class_info().name + " on " + object_->path() +
                           " failed: " + e.what());
    } catch (...) {
      engine().log().error("routine of " + class_info().name + " on " + object_->path() + " failed");
    }
  }
  // Erased last: this destroys the routine along with the promise holding the error read above.
  std::erase_if(tasks_, [h](const Task& t) { return t.handle() == h; });
}

void Component::drop_tasks() {
  WaitScheduler& scheduler = engine().waits();
  for (Task& t : tasks_) {
    auto& promise = t.handle().promise();
    scheduler.unschedule(promise);
    // If the routine reaches another co_await after being stopped, await_suspend sees this flag
    // and does not schedule it again.
    promise.cancelled = true;
    // The routine that is running right now (it stopped itself) must not be destroyed under its own feet.
    if (scheduler.is_running(t.handle())) scheduler.adopt(std::move(t));
  }
  tasks_.clear();
}

void Component::stop_all_coroutines() {
  drop_tasks();
}

void Component::invoke(const std::string& op, double delay, double repeat) {
  const Operation* operation = class_info().find_operation(op);
  if (!operation || !operation->params.empty()) {
    engine().log().error("cannot invoke " + class_info().name + "." + op +
                         ": no such operation without arguments");
    return;
  }
  invoke(
      op, [this, operation] { operation->call(*this, {}); }, delay, repeat);
}

void Component::invoke(std::string name, std::function<void()> fn, double delay, double repeat) {
  if (removed_) return;
  engine().waits().add_call(*this, std::move(name), std::move(fn), delay, repeat, engine().now());
}

void Component::cancel_invoke(std::string_view name) {
  engine().waits().cancel_calls(*this, name);
}

bool Component::is_invoking(std::string_view name) const {
  return engine().waits().has_calls(*this, name);
}

void Component::remove() {
  if (removed_) return;
  // Memory stays until the end of the frame, so a component may remove itself from its own hook.
  engine().on_component_removed(*this);
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  auto& p = h.promise();
  if (p.cancelled || !p.owner) return;  // stopped while running: stays suspended until destroyed
  p.owner->engine().waits().schedule(h, clock, seconds, p.owner->engine().now());
}

}  // namespace engine
