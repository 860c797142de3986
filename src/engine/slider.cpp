/*
 * Fits a value between two bounds, optionally to whole numbers; each setter stores its setting
 * before refitting, so the value is judged by the new rule.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::fit(float v) const {
  // Reversed bounds still describe a range.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // std::clamp requires lo <= hi, which is why the bounds are sorted first.
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::set_min_value(float v) {
  min_ = v;
  refit();
}

void Slider::set_max_value(float v) {
  max_ = v;
  refit();
}

void Slider::set_whole_numbers(bool whole) {
  whole_ = whole;
  refit();
}

float Slider::normalized_value() const {
  // Equal bounds would divide by zero, so an empty range reads as 0.
  if (max_ == min_) return 0.0f;
  // Uses the bounds unsorted, so a reversed range runs backwards: min 10, max 0 and value 7.5 give
  // -2.5 / -10 = 0.25.
  return (value() - min_) / (max_ - min_);
}

const ClassInfo& Slider::info() {
  static const ClassInfo ci =
      ClassBuilder<Slider>("Slider")
          .op("value", &Slider::set_value)
          .field("value", [](const Slider& s) { return s.value(); })
          .field("min_value", [](const Slider& s) { return s.min_value(); })
          .field("max_value", [](const Slider& s) { return s.max_value(); })
          .field("whole_numbers", [](const Slider& s) { return s.whole_numbers(); })
          .field("normalized_value", [](const Slider& s) { return s.normalized_value(); })
          .build();
  return ci;
}

}  // namespace engine
