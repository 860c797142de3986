#pragma once
// The controller of one race: set-up from the race selection, the intro, the race clock and countdown,
// the HUD, the pause and settings panels, the result sequences and the scene changes after a race.
#include <cstdint>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/component_lookup.h"
#include "engine/image.h"
#include "engine/prefab.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "game/state/race_kind.h"

namespace engine {
class PreferenceStore;
}

namespace platform {
class NosButton;
}

namespace game {

class PlayerScript;

class CarSpawner;
class CheckPointsContainer;
class LevelManager;
class MiniMapController;
class ScoreScript;

class GameManager : public engine::Component {
 public:
  static GameManager* instance;

  RaceType raceType = RaceType::Race;
  MiniMapController* miniMap = nullptr;
  LevelManager* levelManager = nullptr;
  ScoreScript* scoreScript = nullptr;
  CarSpawner* carSpawner = nullptr;
  CheckPointsContainer* checkPointsContainer = nullptr;
  std::vector<engine::Prefab> playerCars;
  engine::SceneObject* playerCar_inScene = nullptr;
  std::vector<engine::Prefab> car_AI;
  std::vector<engine::SceneObject*> ai_CarsIn_Scene;
  std::vector<engine::SceneObject*> allCarsInScene;
  engine::SceneObject* cineCam = nullptr;
  engine::SceneObject* _miniMap = nullptr;
  std::int32_t totalAiCars = 0;
  float timeRemaining = 10.0f;
  std::int32_t totalCheckPoints = 0;
  std::int32_t temp_Level = 0;
  float _t = 0.0f;
  std::int32_t score = 0;
  std::int32_t playerRank = 0;
  bool isGameStarted = false;
  bool isGameOver = false;
  bool checkPointsCollected = false;
  bool levelFail = false;
  engine::SceneObject* levelComplete_UI = nullptr;
  engine::SceneObject* levelFail_UI = nullptr;
  engine::SceneObject* gamePlay_UI = nullptr;
  engine::SceneObject* pause_UI = nullptr;
  engine::SceneObject* settings_UI = nullptr;
  engine::Image* nosFillBar = nullptr;
  engine::Text* timerText = nullptr;
  engine::Text* extraTimeText = nullptr;
  engine::Text* _timeTaken = nullptr;
  engine::Text* _score = nullptr;
  engine::Text* _position = nullptr;
  engine::Button* reward_2X_Btn = nullptr;
  engine::Button* claim_Btn = nullptr;
  engine::Text* winPosText = nullptr;
  engine::Text* wincoins = nullptr;
  engine::Text* failcoins = nullptr;
  engine::Camera* vehicleCamera = nullptr;
  engine::SceneObject* video_player = nullptr;
  std::vector<engine::SceneObject*> rewardbtns;
  engine::SceneObject* loadingScreen = nullptr;
  platform::NosButton* nosButton = nullptr;

  // Race start and HUD.
  void RaceStart();
  void VehicleCameraEnable();
  void Timer();
  void DisplayTime(float timeToDisplay, engine::Text* _text);
  void Nos();
  void ActivateNos();
  void StartGame();
  void StopGame();
  void StopGame(engine::SceneObject* _car);

  // Buttons.
  void Pause(bool _paused);
  void Settings(bool _open);
  void Sound();
  void Music();
  void Controls(int x);
  void ButtonClick();
  void RestartGame();
  void Home();
  void NextLevel();
  void Ads();
  void ShowInterstitialAd();

  // Results.
  void LevelComplete();
  void LevelFail();
  void SetScore();
  void UnLockNextLevel();
  void DoubleReward();
  void Reward_2X();
  void Claim();
  void Reward();
  void SetAnalyticsLevelStart();
  void SetAnalyticsLevelComplete();
  void SetAnalyticsLevelFailed();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Task race_start();
  // The wallet's cash on the result panels' texts.
  void show_cash();
  // "POSITION: " + position + " / " + cars, written into the HUD text's own buffer when it changed.
  void show_position(std::int32_t position);
  const PlayerScript* player_script();
  void click();
  void send_engine_event(const char* what);

  std::int32_t cash = 0;
  std::int32_t x = 0;
  bool once = false;
  engine::ComponentLookup<const PlayerScript> script_;
  // The cash as last read from the store, read again only when the store changed.
  const engine::PreferenceStore* cash_store_ = nullptr;
  std::uint64_t cash_changes_ = 0;
  std::int32_t kept_cash_ = 0;
  // What the HUD texts were last written from: each is written again only when its number or the text
  // object changed, the way the rank lines are.
  struct Shown {
    const engine::Text* first = nullptr;
    const engine::Text* second = nullptr;
    std::int64_t value = 0;
    std::int64_t of = 0;
    bool operator==(const Shown&) const = default;
  };
  bool cash_shown_ = false;
  Shown cash_key_;
  bool position_shown_ = false;
  Shown position_key_;
};

}  // namespace game
