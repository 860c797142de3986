/*
 * Keeps a running flag and a start count, and publishes both along with the play and stop
 * operations. Enabling starts the system only while play_on_awake is set.
 */
#include "engine/particle_system.h"

namespace engine {

void ParticleSystem::play() {
  playing_ = true;
  // Counts calls, not changes of state: two plays without a stop between them add 2.
  ++plays_;
}

void ParticleSystem::on_enable() {
  if (play_on_awake) play();
}

const ClassInfo& ParticleSystem::info() {
  static const ClassInfo ci = ClassBuilder<ParticleSystem>("ParticleSystem")
                                  .op("play", &ParticleSystem::play)
                                  .op("stop", &ParticleSystem::stop)
                                  .field("playing", [](const ParticleSystem& p) { return p.is_playing(); })
                                  .field("plays", [](const ParticleSystem& p) { return p.plays(); })
                                  .field("play_on_awake", &ParticleSystem::play_on_awake)
                                  .build();
  return ci;
}

}  // namespace engine
