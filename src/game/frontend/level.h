#pragma once
// A level button of the grid: its look (locked, next to unlock, current, passed) recomputed from the
// store every frame, and the two ways of starting its race.
#include <cstdint>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "game/state/race_kind.h"

namespace game {

class Level : public engine::Component {
 public:
  static Level* Instance;  // the last button that became active, on its first frame

  RaceType raceType = RaceType::Race;
  std::int32_t indx = 0;                     // level number within the mode, from 0
  engine::SceneObject* lockedImg = nullptr;  // its first child is the rewarded-unlock badge
  engine::Text* selectButtonText = nullptr;
  engine::SceneObject* loadingtext = nullptr;
  engine::SceneObject* unlockglow = nullptr;

  void SetLevelButton();
  void SelectLevel_Play();
  void loading();
  void GotoGamePlay();

  // A run that ends without hooks still leaves no registration behind.
  ~Level() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Task LoadNextScene();

  std::int32_t modeIndx = 0;
};

}  // namespace game
