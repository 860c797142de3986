/*
 * Snaps a scroll position to evenly spaced steps and describes the widget's value, size and step
 * count to the class system.
 */
#include "engine/scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Scrollbar::fit(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  if (steps_ > 1) {
    // Five steps leave 4 gaps: 0.3 becomes 1.2, rounds to 1 and gives 0.25. One step would divide
    // by zero, hence the check above.
    const auto gaps = static_cast<float>(steps_ - 1);
    v = std::round(v * gaps) / gaps;
  }
  return v;
}

void Scrollbar::set_size(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
}

void Scrollbar::set_number_of_steps(int n) {
  steps_ = std::max(n, 0);
  refit();
}

const ClassInfo& Scrollbar::info() {
  static const ClassInfo ci =
      ClassBuilder<Scrollbar>("Scrollbar")
          .op("value", &Scrollbar::set_value)
          .field("value", [](const Scrollbar& s) { return s.value(); })
          .field("size", [](const Scrollbar& s) { return s.size(); })
          .field("number_of_steps", [](const Scrollbar& s) { return s.number_of_steps(); })
          .build();
  return ci;
}

}  // namespace engine
