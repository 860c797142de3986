#pragma once
// The race scene's reward table: coins per mode (row) and level (column).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace game {

struct Reward {
  std::vector<std::int32_t> _reward;  // coins per level number
};

class ScoreScript : public engine::Component {
 public:
  // Rows may be missing (nullptr) in a misconfigured scene; the payout then checks and pays nothing.
  std::vector<std::shared_ptr<Reward>> reward;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
