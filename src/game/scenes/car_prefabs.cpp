/*
 * Builds the recipes for race cars: each prefab pairs the car's name with a function that fits out
 * an empty scene object when the car is spawned. Both kinds pass through one shared step for body,
 * tuning and trigger, then add their own driver, tag and minimap icon. The recipes copy the
 * tuning, so they do not depend on the caller's CarSpec staying alive.
 */
#include "game/scenes/car_prefabs.h"

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/content/content.h"
#include "game/race/player_script.h"
#include "game/race/track_point.h"
#include "game/scenes/mini_map_builder.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/vehicle_world.h"

namespace game {

namespace {

// The minimap's car icons.
const engine::Sprite kPlayerIcon{"player_icon", 26.0f, 26.0f};
const engine::Sprite kOpponentIcon{"opponent_icon", 18.0f, 18.0f};

PlayerScript& common(engine::SceneObject& car, const CarSpec& tuning) {
  auto& controller = car.add_component<platform::CarController>();
  controller.length = tuning.length;
  controller.width = tuning.width;
  controller.avoidancePriority = tuning.avoidancePriority;
  auto& script = car.add_component<PlayerScript>();
  car_prefabs::tune(script, tuning);
  car.add_component<TrackPoint>();
  // The body's trigger reaches a little past the footprint, so touching cars meet as triggers although the
  // kit keeps their footprints apart.
  constexpr float skin = 2.0f * platform::VehicleWorld::kContactSkin;
  // The skin is added to the full width and length, so on a centred box each side gains one
  // kContactSkin; the height is the same for every car.
  car.add_component<engine::BoxCollider>(glm::vec3(tuning.width + skin, 1.5f, tuning.length + skin));
  return script;
}

}  // namespace

// Writes to the script alone, which lets the menu's showroom use it for display cars that have no
// CarController.
void car_prefabs::tune(PlayerScript& script, const CarSpec& tuning) {
  script.speed = tuning.speed;
  script.maxEngineTorque = tuning.maxEngineTorque;
  script.maxEngineTorqueAtRpm = tuning.maxEngineTorqueAtRpm;
  script.brake = tuning.brake;
  script.gearShiftingUpRPM = tuning.gearShiftingUpRPM;
  script.avoidancePriority = tuning.avoidancePriority;
  script.price = tuning.price;
}

// The button is captured as a bare pointer and must still exist when the prefab is spawned, not
// just when it is made.
engine::Prefab car_prefabs::player(const CarSpec& tuning, platform::NosButton* nos_button) {
  return {tuning.name, [tuning, nos_button](engine::SceneObject& car) {
            car.set_tag("Player");
            engine::SceneObject& effect = car.engine().create_object("SpeedEffect", &car);
            effect.set_active(false);
            PlayerScript& script = common(car, tuning);
            script.speedParticle = &effect;
            // Must follow common(), which adds the CarController looked up here.
            car.get_component<platform::CarController>()->nosButton = nos_button;
            car.add_component<platform::PlayerDriver>();
            mini_map_builder::track(
                car, {.sprite = &kPlayerIcon, .size = {26.0f, 26.0f}, .rotate_with_object = true});
          }};
}

engine::Prefab car_prefabs::opponent(const CarSpec& tuning) {
  return {tuning.name, [tuning](engine::SceneObject& car) {
            car.set_tag("AICar");
            PlayerScript& script = common(car, tuning);
            // tune() leaves this flag alone, so it is set here for opponents only.
            script.AI = true;
            car.add_component<platform::AICarController>().skill = tuning.skill;
            mini_map_builder::track(
                car, {.sprite = &kOpponentIcon, .size = {18.0f, 18.0f}, .rotate_with_object = true});
          }};
}

}  // namespace game
