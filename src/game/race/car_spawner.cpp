/*
 * Turns the chosen track's grid into a field of cars. The track comes from the level index held by
 * the GameManager, and its children supply both the AI route and the start slots. The route has to
 * be looked up before the cars are created, since each AI car is handed the pointer at creation.
 * The created cars are recorded in the GameManager, whose start and stop calls walk them.
 */
#include "game/race/car_spawner.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/engine.h"
#include "game/race/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/mini_map_controller.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/waypoint_route.h"

namespace game {

// Gives null when there is no manager, no level manager or an index outside the level list; the
// sign is tested before the cast to an unsigned type.
engine::SceneObject* CarSpawner::track() const {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->levelManager) return nullptr;
  const auto& levels = gm->levelManager->level;
  if (gm->temp_Level < 0 || static_cast<std::size_t>(gm->temp_Level) >= levels.size()) return nullptr;
  return levels[static_cast<std::size_t>(gm->temp_Level)];
}

// A missing track, route child or route component ends in a null waypointsContainer, so the route
// of an earlier track is not kept by mistake.
void CarSpawner::GetWay_Point() {
  engine::SceneObject* t = track();
  temp = t;
  engine::SceneObject* route = t ? t->find_child("Waypoints Container") : nullptr;
  waypointsContainer = route ? route->get_component<platform::WaypointRoute>() : nullptr;
}

// Needs a live GameManager, which is dereferenced untested. Without grid slots it logs an error
// and creates no car, not even the player's.
void CarSpawner::Spawn_Vehicles() {
  GameManager& gm = *GameManager::instance;
  engine::SceneObject* t = track();
  temp = t ? t->find_child("Transforms") : nullptr;
  if (!temp || temp->child_count() == 0) {
    engine().log().error("the active track has no \"Transforms\" grid slots");
    return;
  }
  const auto opponents = static_cast<std::size_t>(std::max(0, gm.totalAiCars));
  // The grid is filled up before slots are picked, because the player takes the last child: 5
  // opponents need 6 slots, opponents on 0 to 4 and the player on 5. A grid of 8 is left as it is
  // and puts the player on 7.
  lay_extra_slots(*temp, opponents + 1);
  ai_Pos.assign(opponents, nullptr);
  playerPos = &temp->child(temp->child_count() - 1);
  gm.ai_CarsIn_Scene.assign(opponents, nullptr);

  for (std::size_t i = 0; i < opponents; ++i) {
    ai_Pos[i] = &temp->child(i);
    // Without AI models the opponents' entries stay null, and the player's car is still created
    // below.
    if (gm.car_AI.empty()) break;
    const int r = engine().random().range(0, static_cast<int>(gm.car_AI.size()));
    const engine::Prefab& model = gm.car_AI[static_cast<std::size_t>(r)];
    engine::SceneObject& car =
        engine().instantiate(model, ai_Pos[i]->transform().position(), ai_Pos[i]->transform().rotation());
    // The number runs on across the field: on a first call 3 opponents become Player 1 to Player
    // 3, and the player's own car becomes Player 4.
    car.set_name("Player " + std::to_string(x));
    if (auto* ai = car.get_component<platform::AICarController>())
      ai->waypointsContainer = waypointsContainer;
    gm.ai_CarsIn_Scene[i] = &car;
    gm.allCarsInScene.push_back(&car);
    x += 1;
  }

  // A negative car index turns into a huge unsigned number here, so the single size test below
  // refuses it too.
  const auto chosen = static_cast<std::size_t>(GameConstants::currentCar);
  if (chosen >= gm.playerCars.size()) {
    engine().log().error("no player car template for car " + std::to_string(GameConstants::currentCar));
    return;
  }
  engine::SceneObject& player = engine().instantiate(gm.playerCars[chosen], playerPos->transform().position(),
                                                     playerPos->transform().rotation());
  gm.playerCar_inScene = &player;
  player.set_name("Player " + std::to_string(x));
  if (gm.miniMap) gm.miniMap->target = &player.transform();
  gm.allCarsInScene.push_back(&player);
}

void CarSpawner::lay_extra_slots(engine::SceneObject& grid, std::size_t count) {
  const std::size_t given = grid.child_count();
  if (given >= count) return;
  // The grid's rows: as many slots as share the first slot's distance along the track make one row.
  const engine::Transform& first = grid.child(0).transform();
  const glm::vec3 ahead = first.forward();
  // Distance measured along the first slot's forward axis, so slots side by side give equal values
  // whichever way the track points.
  const auto along = [&](std::size_t i) { return glm::dot(grid.child(i).transform().position(), ahead); };
  std::size_t columns = 1;
  while (columns < given && std::abs(along(columns) - along(0)) < 0.01f) ++columns;
  // Rows as far apart as the first two; a grid of one row gets the usual eight metres.
  constexpr float kDefaultRowPitch = 8.0f;
  const float pitch = given > columns ? std::abs(along(0) - along(columns)) : kDefaultRowPitch;
  // The last row's slots, repeated further back one pitch at a time.
  const std::size_t last_row = given - std::min(columns, given);
  for (std::size_t k = 0; given + k < count; ++k) {
    // With 4 slots in 2 columns, 7 wanted and a pitch of 8, k = 0 and 1 copy slots 2 and 3 set
    // back 8 m, and k = 2 copies slot 2 set back 16 m.
    const engine::Transform& model = grid.child(last_row + k % columns).transform();
    const float back = pitch * static_cast<float>(k / columns + 1);
    engine::SceneObject& slot = engine().create_object("Slot " + std::to_string(given + k), &grid);
    slot.transform().set_position(model.position() - model.forward() * back);
    slot.transform().set_rotation(model.rotation());
  }
}

void CarSpawner::Go() {
  GetWay_Point();
  Spawn_Vehicles();
}

const engine::ClassInfo& CarSpawner::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<CarSpawner>("CarSpawner")
                                          .op("GetWay_Point", &CarSpawner::GetWay_Point)
                                          .op("Spawn_Vehicles", &CarSpawner::Spawn_Vehicles)
                                          .op("Go", &CarSpawner::Go)
                                          .field("waypointsContainer", &CarSpawner::waypointsContainer)
                                          .field("ai_Pos", &CarSpawner::ai_Pos)
                                          .field("playerPos", &CarSpawner::playerPos)
                                          .field("x", &CarSpawner::x)
                                          .build();
  return ci;
}

}  // namespace game
