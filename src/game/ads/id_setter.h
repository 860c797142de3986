#pragma once
// An offer button's choice of reward kind, made before its rewarded ad starts.
#include <cstdint>

#include "engine/component.h"

namespace game {

class IdSetter : public engine::Component {
 public:
  std::int32_t ID = 0;

  // Copies ID into the registered dispatcher's reward kind; nothing while none is registered.
  void GetId();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
