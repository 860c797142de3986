#pragma once
// A mode card: whether its race kind is open, and how far the player has got in it.
#include <cstdint>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "game/state/race_kind.h"

namespace game {

class Mode : public engine::Component {
 public:
  static Mode* Instance;  // the last card registered, on its first frame

  RaceType raceType = RaceType::Race;
  float completedPercentage = 0.0f;  // completedLevels / totalLevels
  std::int32_t completedLevels = 0;  // unlocked levels beyond the first
  std::int32_t totalLevels = 0;
  engine::SceneObject* lockedImage = nullptr;
  engine::Text* percentrageText = nullptr;
  engine::Image* fillImage = nullptr;
  std::vector<engine::Button*> modebtn;

  void Set_Modes();
  void GetCompletedLevel();
  void Calculate_Avg();
  void Percentage();
  void GetPercentage();

  // A run that ends without hooks still leaves no registration behind.
  ~Mode() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void set_button(bool interactable);

  std::int32_t modeIndx = 0;
  float percentage = 0.0f;
  bool announce = false;  // the SelectMode effect is due at the first state computed after an enable
};

}  // namespace game
