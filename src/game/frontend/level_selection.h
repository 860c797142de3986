#pragma once
// The level-selection controller: mode selection, difficulty and level grid screens, the race kind
// chosen on them, two coin displays, and the rewarded unlocks of a mode or a level.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "game/state/race_kind.h"

namespace game {

class Level;
class Mode;

class LevelSelection : public engine::Component {
 public:
  static LevelSelection* Instance;  // registered on creation and again on its first frame

  std::vector<engine::SceneObject*> modePanels;  // level panels, one per race kind, in race-kind order
  engine::SceneObject* raceMode = nullptr;       // the first four of them by name, for scripts
  engine::SceneObject* timeMode = nullptr;
  engine::SceneObject* checkPointMode = nullptr;
  engine::SceneObject* championLeagueMode = nullptr;
  engine::SceneObject* levelSelection = nullptr;  // the level grid screen
  engine::SceneObject* ModeSelection = nullptr;
  engine::SceneObject* DifficultyScreen = nullptr;
  engine::SceneObject* Loadings = nullptr;
  engine::Text* _casH = nullptr;
  engine::Text* _cash = nullptr;
  std::vector<engine::SceneObject*> rewardbtn;
  std::vector<Level*> levelBtns;
  std::vector<Mode*> modes;
  std::vector<engine::SceneObject*> rewrdbtn;  // the unlock offers on mode cards: Time's, CheckPoint's
  engine::SceneObject* cvrmode = nullptr;      // cover over the CheckPoint card
  engine::SceneObject* levelselection = nullptr;

  // Gives the first level panels their names.
  void name_mode_panels();
  void OpenMode(RaceType raceType);
  void Race();
  void Time();
  void CheckPoint();
  void Difficulty();
  void DifficultyBack();
  void OpenModeSelection();
  void mode2unlock();
  void modeunlock3();
  void unlockWithAD(int myindex);
  void UpdateLevels();

  // A run that ends without hooks still leaves no registration behind.
  ~LevelSelection() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void choose(RaceType kind);
  engine::Task ad();

  std::int32_t cash = 0;
};

}  // namespace game
