#pragma once
// A scroll position in 0..1 with a handle of `size` (the visible fraction). With number_of_steps > 1
// the position snaps to steps of 1 / (number_of_steps - 1); 0 or 1 means continuous.
#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {

class Scrollbar : public Component {
 public:
  float value() const { return value_; }
  void set_value(float v);
  void set_value_without_notify(float v);
  float size() const { return size_; }
  void set_size(float s);  // clamped to 0..1
  int number_of_steps() const { return steps_; }
  void set_number_of_steps(int n);  // re-snaps the value

  void add_listener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  float fit(float v) const;
  void apply(float v, bool notify);

  float value_ = 0.0f;
  float size_ = 0.2f;
  int steps_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
