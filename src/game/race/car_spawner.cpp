#include "game/race/car_spawner.h"

#include "engine/engine.h"
#include "game/race/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/mini_map_controller.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/waypoint_route.h"

namespace game {

engine::SceneObject* CarSpawner::track() const {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->levelManager) return nullptr;
  const auto& levels = gm->levelManager->level;
  if (gm->temp_Level < 0 || static_cast<std::size_t>(gm->temp_Level) >= levels.size()) return nullptr;
  return levels[static_cast<std::size_t>(gm->temp_Level)];
}

void CarSpawner::GetWay_Point() {
  engine::SceneObject* t = track();
  temp = t;
  engine::SceneObject* route = t ? t->find_child("Waypoints Container") : nullptr;
  waypointsContainer = route ? route->get_component<platform::WaypointRoute>() : nullptr;
}

void CarSpawner::Spawn_Vehicles() {
  GameManager& gm = *GameManager::instance;
  engine::SceneObject* t = track();
  temp = t ? t->find_child("Transforms") : nullptr;
  if (!temp || temp->child_count() == 0) {
    engine().log().error("the active track has no \"Transforms\" grid slots");
    return;
  }
  const auto opponents = static_cast<std::size_t>(std::max(0, gm.totalAiCars));
  ai_Pos.assign(opponents, nullptr);
  playerPos = &temp->child(temp->child_count() - 1);
  gm.ai_CarsIn_Scene.assign(opponents, nullptr);

  for (std::size_t i = 0; i < opponents; ++i) {
    // A track with too few slots is a scene fault; start the extra cars on the last opponent slot.
    ai_Pos[i] = &temp->child(std::min(i, temp->child_count() - 1));
    if (gm.car_AI.empty()) break;
    const int r = engine().random().range(0, static_cast<int>(gm.car_AI.size()));
    const engine::Prefab& model = gm.car_AI[static_cast<std::size_t>(r)];
    engine::SceneObject& car =
        engine().instantiate(model, ai_Pos[i]->transform().position(), ai_Pos[i]->transform().rotation());
    car.set_name("Player " + std::to_string(x));
    if (auto* ai = car.get_component<platform::AICarController>())
      ai->waypointsContainer = waypointsContainer;
    gm.ai_CarsIn_Scene[i] = &car;
    gm.allCarsInScene.push_back(&car);
    x += 1;
  }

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
