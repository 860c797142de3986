/*
 * Hands this car's tuning to the CarController on the same object, then reacts to its speed and to
 * triggers. start() must find the controller first, since the other methods work through that
 * pointer and skip the car's part while it is null.
 */
#include "game/race/player_script.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "game/audio/sound_manager.h"
#include "platform/vehicle/car_controller.h"

namespace game {

void PlayerScript::start() {
  vehicleController = game_object().get_component<platform::CarController>();
  if (!vehicleController) return;
  // Set here and not in SetValues(), so applying the tuning again leaves the current amount alone.
  vehicleController->NOS = 50.0f;
  SetValues();
}

// Copies the four values one way; after changing a field here, call this again for the controller
// to see it.
void PlayerScript::SetValues() {
  if (!vehicleController) return;
  vehicleController->maxspeed = speed;
  vehicleController->engineTorque = maxEngineTorque;
  vehicleController->maxEngineTorqueAtRPM = maxEngineTorqueAtRpm;
  vehicleController->brakeTorque = brake;
}

void PlayerScript::update() {
  // For an AI car the effect object is never touched and keeps whatever active state it had.
  if (AI || !speedParticle || !vehicleController) return;
  // Strictly above: at exactly 190 the effect is off.
  speedParticle->set_active(vehicleController->speed > 190.0f);
}

void PlayerScript::on_trigger_enter(engine::Collider& other) {
  const engine::SceneObject& who = other.game_object();
  if (who.compare_tag("NOS") && vehicleController) vehicleController->PickNos();
  // Both tags are needed, so two AI cars touching make no sound, while the pickup above works for
  // any car with a controller.
  if (who.compare_tag("AICar") && game_object().compare_tag("Player")) {
    engine().log().info("Collide with AI Car:");
    if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::CarCollide);
  }
}

const engine::ClassInfo& PlayerScript::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<PlayerScript>("PlayerScript")
                                          .op("SetValues", &PlayerScript::SetValues)
                                          .field("speedParticle", &PlayerScript::speedParticle)
                                          .field("vehicleController", &PlayerScript::vehicleController)
                                          .field("speed", &PlayerScript::speed)
                                          .field("gearShiftingUpRPM", &PlayerScript::gearShiftingUpRPM)
                                          .field("maxEngineTorque", &PlayerScript::maxEngineTorque)
                                          .field("maxEngineTorqueAtRpm", &PlayerScript::maxEngineTorqueAtRpm)
                                          .field("brake", &PlayerScript::brake)
                                          .field("avoidancePriority", &PlayerScript::avoidancePriority)
                                          .field("position", &PlayerScript::position)
                                          .field("AI", &PlayerScript::AI)
                                          .field("price", &PlayerScript::price)
                                          .build();
  return ci;
}

}  // namespace game
