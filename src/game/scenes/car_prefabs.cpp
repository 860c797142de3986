#include "game/scenes/car_prefabs.h"

#include "engine/engine.h"
#include "engine/sphere_collider.h"
#include "game/race/player_script.h"
#include "game/race/track_point.h"
#include "game/scenes/content.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/player_driver.h"

namespace game {

namespace {

PlayerScript& common(engine::GameObject& car, const CarSpec& spec) {
  car.add_component<platform::CarController>();
  auto& script = car.add_component<PlayerScript>();
  script.speed = spec.speed;
  script.maxEngineTorque = spec.maxEngineTorque;
  script.maxEngineTorqueAtRpm = spec.maxEngineTorqueAtRpm;
  script.brake = spec.brake;
  script.gearShiftingUpRPM = spec.gearShiftingUpRPM;
  script.avoidancePriority = spec.avoidancePriority;
  script.price = spec.price;
  car.add_component<TrackPoint>();
  auto& body = car.add_component<engine::SphereCollider>();
  body.radius = 1.5f;
  return script;
}

}  // namespace

engine::Prefab CarPrefabs::player(const CarSpec& spec, platform::NosButton* nos_button) {
  return {spec.name, [spec, nos_button](engine::GameObject& car) {
            car.set_tag("Player");
            engine::GameObject& effect = car.engine().create_object("SpeedEffect", &car);
            effect.set_active(false);
            PlayerScript& script = common(car, spec);
            script.speedParticle = &effect;
            car.get_component<platform::CarController>()->nosButton = nos_button;
            car.add_component<platform::PlayerDriver>();
          }};
}

engine::Prefab CarPrefabs::opponent(const CarSpec& spec) {
  return {spec.name, [spec](engine::GameObject& car) {
            car.set_tag("AICar");
            PlayerScript& script = common(car, spec);
            script.AI = true;
            car.add_component<platform::AICarController>();
          }};
}

}  // namespace game
