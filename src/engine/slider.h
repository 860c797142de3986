#pragma once
// A draggable value between two bounds. Listeners hear every change of the value, whoever made it,
// and only real changes.
#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {

class Slider : public Component {
 public:
  float min_value() const { return min_; }
  float max_value() const { return max_; }
  // Changing a bound re-clamps the value (and tells the listeners if that moves it).
  void set_min_value(float v);
  void set_max_value(float v);
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool whole);

  float value() const { return value_; }
  // Clamped to the bounds and rounded when whole_numbers is set.
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;  // 0 at min, 1 at max

  void add_listener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  float fit(float v) const;
  void apply(float v, bool notify);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
