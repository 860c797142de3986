#pragma once
// An event configured with the scene: a list of bound operations without arguments, run in order.
// The targets are objects of the same scene as the event's owner.
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace game {

class SceneEvent {
 public:
  // Throws engine::BindingError when `target` has no operation `op` that takes no argument.
  void add(engine::Component& target, std::string op);
  void clear() { actions_.clear(); }
  std::size_t size() const { return actions_.size(); }
  // Runs every action; actions on removed components are skipped.
  void invoke() const;

 private:
  struct Action {
    engine::Component* target;
    std::string op;
  };
  std::vector<Action> actions_;
};

}  // namespace game
