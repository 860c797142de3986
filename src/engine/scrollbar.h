#pragma once
// A scroll position in 0..1 with a handle of `size` (the visible fraction). With number_of_steps > 1
// the position snaps to steps of 1 / (number_of_steps - 1); 0 or 1 means continuous.
#include "engine/value_widget.h"

namespace engine {

class Scrollbar : public ValueWidget {
 public:
  float size() const { return size_; }
  void set_size(float s);  // clamped to 0..1
  int number_of_steps() const { return steps_; }
  void set_number_of_steps(int n);  // re-snaps the value

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  float fit(float v) const override;

 private:
  float size_ = 0.2f;
  int steps_ = 0;
};

}  // namespace engine
