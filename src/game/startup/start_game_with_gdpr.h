#pragma once
// The ad start-up step: at its scene's first frame it preloads the app-open ad (when the ad controller
// exists) and loads `nextSceneName` 7 s of game time later, time enough for the ad to arrive.
#include <string>

#include "engine/component.h"

namespace game {

class StartGameWithGDPR : public engine::Component {
 public:
  std::string nextSceneName;

  static constexpr double kLoadDelaySeconds = 7.0;  // game time

  void Load();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
};

}  // namespace game
