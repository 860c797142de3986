#pragma once
// What a slider and a scrollbar share: one float value that every change passes through the widget's
// own fit (bounds, steps), and listeners that hear every real change of it, whoever made it.
#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {

class ValueWidget : public Component {
 public:
  float value() const { return value_; }
  void set_value(float v) { apply(v, true); }
  void set_value_without_notify(float v) { apply(v, false); }

  void add_listener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }

 protected:
  // The value as the widget's settings allow it.
  virtual float fit(float v) const = 0;
  // Fits the value again after a setting changed, telling the listeners if that moves it.
  void refit() { apply(value_, true); }

 private:
  void apply(float v, bool notify);

  float value_ = 0.0f;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
