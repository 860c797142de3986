#pragma once
// The car templates of the race scene: the player's cars and the opponents, each a recipe that the
// spawner copies onto a grid slot. Cars come with driver control off until the race starts.
#include "engine/prefab.h"

namespace platform {
class NosButton;
}

namespace game {

struct CarSpec;
class PlayerScript;

namespace car_prefabs {

// `nos_button` is the HUD button the player's car holds while its NOS is active.
engine::Prefab player(const CarSpec& tuning, platform::NosButton* nos_button);
engine::Prefab opponent(const CarSpec& tuning);
// Gives a car's player-car component the tuning and price of its content entry.
void tune(PlayerScript& script, const CarSpec& tuning);

}  // namespace car_prefabs

}  // namespace game
