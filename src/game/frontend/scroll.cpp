/*
 * Moves a scroll bar by a fixed step each way; both directions go through step, which keeps the
 * value between 0 and 1.
 */
#include "game/frontend/scroll.h"

#include <algorithm>

namespace game {

scroll* scroll::instance = nullptr;

void scroll::start() {
  instance = this;
}

void scroll::on_destroy() {
  if (instance == this) instance = nullptr;
}

scroll::~scroll() {
  if (instance == this) instance = nullptr;
}

// Clamping means a step at either end is shortened or lost: 0.9 plus 0.2 stops at 1.0.
void scroll::step(float delta) {
  if (scrollbar) scrollbar->set_value(std::clamp(scrollbar->value() + delta, 0.0f, 1.0f));
}

void scroll::moveleft() {
  step(scrollSpeed);
}

// Moving right lowers the bar's value, so moveleft is the one that raises it.
void scroll::moveright() {
  step(-scrollSpeed);
}

const engine::ClassInfo& scroll::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<scroll>("scroll")
                                          .instance(&scroll::instance)
                                          .op("moveleft", &scroll::moveleft)
                                          .op("moveright", &scroll::moveright)
                                          .field("scrollbar", &scroll::scrollbar)
                                          .field("scrollSpeed", &scroll::scrollSpeed)
                                          .build();
  return ci;
}

}  // namespace game
