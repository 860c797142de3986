/*
 * Returns the game's static state to its starting values, so that a second run in the same process
 * finds nothing left from the first. It is one straight pass without branches, and it belongs
 * before the new run's scenes are built, since a later call would wipe what they have registered.
 * A new static added to the game needs its own line here, or its last value carries over.
 */
#include "game/scenes/application_run.h"

#include "game/ads/reward_manager.h"
#include "game/ads/services_initializer.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/car_selection.h"
#include "game/frontend/fixed_touch_field.h"
#include "game/frontend/level.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/menu.h"
#include "game/frontend/mode.h"
#include "game/frontend/orbit_movement.h"
#include "game/frontend/scroll.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/time_line_script.h"
#include "game/race/waypoints_manager.h"
#include "game/rewards/spin_wheel_manager.h"
#include "game/rewards/spintimer.h"
#include "game/scenes/ads_builder.h"
#include "game/state/game_constants.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/services_app.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/race_camera.h"

namespace game {

void ApplicationRun::begin() {
  GameConstants::reset();
  SoundManager::instance = nullptr;
  GameManager::instance = nullptr;
  TimeLineScript::instance = nullptr;
  RankManager::instance = nullptr;
  WaypointsManager::instance = nullptr;
  platform::RaceCamera::instance = nullptr;
  platform::PlayerDriver::command = {};
  platform::MobileControls::reset();
  // The two services are reached as singletons and live on between runs, so they are told to start
  // over instead of being nulled.
  platform::RemoteConfigService::instance().forget_activated();
  platform::ServicesApp::instance().begin_run();
  Menu::instance = nullptr;
  CarSelection::Instance = nullptr;
  scroll::instance = nullptr;
  LevelSelection::Instance = nullptr;
  Mode::Instance = nullptr;
  Level::Instance = nullptr;
  OrbitMovement::instance = nullptr;
  // A static of its own: nulling the instance above leaves it untouched.
  OrbitMovement::HorizontalInput = 0.0f;
  FixedTouchField::instance = nullptr;
  RewardManager::Instance = nullptr;
  spintimer::instance = nullptr;
  ServicesInitializer::instance = nullptr;
  AdsBuilder::reset_registrations();
  SpinWheelManager::instance = nullptr;
}

}  // namespace game
