#include "front/car_report.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/race/game_manager.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"

namespace front {

namespace {
constexpr float kAhead = 15.0f;  // metres ahead of the car where the bearing of the road is taken
}  // namespace

void CarReport::update(const engine::Engine& engine) {
  const game::GameManager* gm = game::GameManager::instance;
  if (!gm || !gm->playerCar_inScene || !engine.is_live(gm->playerCar_inScene)) return;
  if (gm->isGameOver || gm->levelFail) {
    if (finished_race_ != gm) {
      finished_race_ = gm;
      out_ << "finish " << gm->playerRank << (gm->levelFail ? " failed" : " complete") << std::endl;
    }
    return;
  }
  if (!gm->isGameStarted) return;
  const auto* car = gm->playerCar_inScene->get_component<platform::CarController>();
  const platform::WaypointRoute* route = car && car->world() ? car->world()->road() : nullptr;
  if (!route || !car->road_place().known) return;
  const platform::RoadPlace& here = car->road_place();
  const engine::Transform& t = car->transform();
  const glm::vec2 pos(t.position().x, t.position().z), fwd(t.forward().x, t.forward().z);
  const glm::vec2 to = route->line().at(here.s + kAhead, 0.0f) - pos;
  // Right of the heading is (fwd.y, -fwd.x) on the ground seen from above.
  const float bearing = std::atan2(to.x * fwd.y - to.y * fwd.x, glm::dot(to, fwd)) * 180.0f / 3.14159265f;
  char line[96];
  std::snprintf(line, sizeof line, "car %.1f %.2f %.1f %.0f", here.s, here.d, bearing, car->speed);
  out_ << line << std::endl;  // a driver outside acts on it at once
}

}  // namespace front
