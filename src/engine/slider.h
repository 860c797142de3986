#pragma once
// A draggable value between two bounds. Listeners hear every change of the value, whoever made it,
// and only real changes.
#include "engine/value_widget.h"

namespace engine {

class Slider : public ValueWidget {
 public:
  float min_value() const { return min_; }
  float max_value() const { return max_; }
  // Changing a bound re-clamps the value (and tells the listeners if that moves it).
  void set_min_value(float v);
  void set_max_value(float v);
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool whole);

  // The value is clamped to the bounds and rounded when whole_numbers is set.
  float normalized_value() const;  // 0 at min, 1 at max

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  float fit(float v) const override;

 private:
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
};

}  // namespace engine
