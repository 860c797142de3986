#include "game/scenes/application_run.h"

#include "game/audio/sound_manager.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/time_line_script.h"
#include "game/race/waypoints_manager.h"
#include "platform/services/remote_config_service.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/race_camera.h"
#include "game/state/game_constants.h"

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
  platform::RemoteConfigService::instance().forget_activated();
}

}  // namespace game
