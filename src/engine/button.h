#pragma once
// A tappable UI control. A tap runs the button's click bindings in the order they were added: bound
// operations of other components (what a scene wires up) and plain listeners (what code adds).
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/value.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;

  // What a finger tap does. Refused (false, nothing runs) when not interactable or not active and enabled.
  // A binding that throws is logged and ends the click; the later bindings do not run.
  bool click();

  void add_listener(std::function<void()> listener);
  // Calls `target`'s bound operation `op` with `args` on each click. Throws BindingError when the target
  // has no such operation or the arguments do not fit its parameters, so scene builders fail loudly.
  void bind(Component& target, std::string op, ValueList args = {});
  void remove_all_listeners() { bindings_.clear(); }
  std::size_t binding_count() const { return bindings_.size(); }
  // One line per binding: "Class@object/path.op" or "listener".
  std::vector<std::string> describe_bindings() const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  struct Binding {
    Component* target = nullptr;  // nullptr: a plain listener
    std::string operation;
    ValueList args;
    std::function<void()> listener;
  };
  std::vector<Binding> bindings_;
};

}  // namespace engine
