#include "engine/value_widget.h"

namespace engine {

void ValueWidget::apply(float v, bool notify) {
  v = fit(v);
  if (v == value_) return;
  value_ = v;
  if (!notify) return;
  // A copy: a listener may add or remove listeners.
  const auto run = listeners_;
  for (const auto& l : run) l(value_);
}

}  // namespace engine
