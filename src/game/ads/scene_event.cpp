/*
 * Checks each operation when it is added, then finds it again by name on every run.
 */
#include "game/ads/scene_event.h"

#include "engine/class_info.h"
#include "engine/component.h"

namespace game {

void SceneEvent::add(engine::Component& target, std::string op) {
  const engine::Operation* o = target.class_info().find_operation(op);
  if (!o) throw engine::BindingError(target.class_info().name + " has no operation " + op);
  if (!o->params.empty())
    throw engine::BindingError(target.class_info().name + "." + op + " takes arguments");
  actions_.push_back({&target, std::move(op)});
}

void SceneEvent::invoke() const {
  // Works on a copy, so an action may add to or clear this event without upsetting the loop.
  const auto actions = actions_;
  for (const Action& a : actions) {
    if (a.target->removed()) continue;
    if (const engine::Operation* o = a.target->class_info().find_operation(a.op)) o->call(*a.target, {});
  }
}

}  // namespace game
