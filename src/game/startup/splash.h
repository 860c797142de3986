#pragma once
// The splash screen with its privacy notice. On a first launch the notice waits for its accept button;
// once it is accepted (now or on an earlier launch) the loading panel shows and the scene at build
// position 3 loads 5 s of game time later. Every launch also makes the cold-start app-open attempt and
// logs "splash_open".
#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/task.h"

namespace game {

class Splash : public engine::Component {
 public:
  engine::SceneObject* loadingPannel = nullptr;
  engine::SceneObject* privacyPannel = nullptr;

  static constexpr int kNextBuildIndex = 3;
  static constexpr double kSceneChangeSeconds = 5.0;  // game time
  static constexpr double kAppOpenSeconds = 2.3;      // game time

  // The notice's accept button.
  void okbtn();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;

 private:
  void StartSceneChange();
  engine::Task LoadNextScene();
  engine::Task ShowAppOpen();
};

}  // namespace game
