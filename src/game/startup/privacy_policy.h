#pragma once
// The privacy screen, the last step before the menu. On a first launch its notice waits for the accept
// button; on later launches it goes straight to loading. The menu loads in the background 0.3 s of game
// time after that, with the progress bar following the load.
#include <memory>

#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/slider.h"
#include "engine/task.h"

namespace game {

class PrivacyPolicy : public engine::Component {
 public:
  engine::SceneObject* privacyPanel = nullptr;  // carries an animator with "enablePanel" and "disablePanel"
  engine::SceneObject* loadingAnim = nullptr;
  engine::Slider* slider = nullptr;            // 0 to 1
  std::shared_ptr<engine::AsyncOperation> ao;  // the running menu load

  static constexpr double kMenuLoadDelaySeconds = 0.3;  // game time
  static constexpr const char* kClickSoundObject = "ClickSound";

  // The notice's accept button.
  void Close();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;

 private:
  void StartMenuLoad();
  engine::Task LoadMenu();
  void set_panel_flag(const char* name);

  bool loading_menu_ = false;
};

}  // namespace game
