#include "game/scenes/car_prefabs.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/sphere_collider.h"
#include "game/race/player_script.h"
#include "game/race/track_point.h"
#include "game/scenes/content.h"
#include "game/scenes/mini_map_builder.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/player_driver.h"

namespace game {

namespace {

// The minimap's car icons.
const engine::Sprite kPlayerIcon{"player_icon", 26.0f, 26.0f};
const engine::Sprite kOpponentIcon{"opponent_icon", 18.0f, 18.0f};

PlayerScript& common(engine::GameObject& car, const CarSpec& spec) {
  car.add_component<platform::CarController>();
  auto& script = car.add_component<PlayerScript>();
  CarPrefabs::tune(script, spec);
  car.add_component<TrackPoint>();
  auto& body = car.add_component<engine::SphereCollider>();
  body.radius = 1.5f;
  return script;
}

}  // namespace

void CarPrefabs::tune(PlayerScript& script, const CarSpec& spec) {
  script.speed = spec.speed;
  script.maxEngineTorque = spec.maxEngineTorque;
  script.maxEngineTorqueAtRpm = spec.maxEngineTorqueAtRpm;
  script.brake = spec.brake;
  script.gearShiftingUpRPM = spec.gearShiftingUpRPM;
  script.avoidancePriority = spec.avoidancePriority;
  script.price = spec.price;
}

engine::Prefab CarPrefabs::player(const CarSpec& spec, platform::NosButton* nos_button) {
  return {spec.name, [spec, nos_button](engine::GameObject& car) {
            car.set_tag("Player");
            engine::GameObject& effect = car.engine().create_object("SpeedEffect", &car);
            effect.set_active(false);
            PlayerScript& script = common(car, spec);
            script.speedParticle = &effect;
            car.get_component<platform::CarController>()->nosButton = nos_button;
            car.add_component<platform::PlayerDriver>();
            MiniMapBuilder::track(car, {.sprite = &kPlayerIcon, .size = {26.0f, 26.0f}, .rotate_with_object = true});
          }};
}

engine::Prefab CarPrefabs::opponent(const CarSpec& spec) {
  return {spec.name, [spec](engine::GameObject& car) {
            car.set_tag("AICar");
            PlayerScript& script = common(car, spec);
            script.AI = true;
            car.add_component<platform::AICarController>();
            MiniMapBuilder::track(car, {.sprite = &kOpponentIcon, .size = {18.0f, 18.0f}, .rotate_with_object = true});
          }};
}

}  // namespace game
