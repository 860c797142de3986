#pragma once
// One slice of the reward wheel: what it shows and its weight in the draw.
#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/sprite.h"
#include "engine/value.h"

namespace game {

struct SpinItem {
  std::string text;
  const engine::Sprite* icon = nullptr;  // owned by the content it came from
  std::int32_t chance = 1;               // weight in the draw; 0 never wins
  engine::Color color = engine::Color::white;

  // [text, icon name or none, chance, colour], as the runner prints a slice.
  engine::Value to_value() const {
    return engine::Value(engine::ValueList{engine::Value(text),
                                           icon ? engine::Value(icon->name) : engine::Value(),
                                           engine::Value(chance), color.to_value()});
  }
};

}  // namespace game
