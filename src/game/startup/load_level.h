#pragma once
// A timed scene change: at its scene's first frame it waits 6 s of game time, then loads
// `nextSceneName`.
#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace game {

class LoadLevel : public engine::Component {
 public:
  std::string nextSceneName;

  static constexpr double kDelaySeconds = 6.0;  // game time

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;

 private:
  engine::Task LoadNextScene();
};

}  // namespace game
