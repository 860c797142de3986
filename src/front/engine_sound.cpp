#include "front/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/state/pref_keys.h"
#include "platform/vehicle/car_controller.h"

namespace front {

namespace {

constexpr double kHumHz = 60.0;  // the idle pitch; a whole number of periods fills the loop
constexpr double kLoopSeconds = 0.5;
constexpr float kOpponentGain = 0.6f;  // of the player's, for an opponent right beside it

// A rough four-stroke hum: a saw with its octave and a little of the fifth.
Samples make_hum(int sample_rate) {
  const auto n = static_cast<std::size_t>(sample_rate * kLoopSeconds);
  Samples out(n);
  constexpr double kTwoPi = 6.283185307179586;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double saw = 2.0 * std::fmod(t * kHumHz, 1.0) - 1.0;
    const double v =
        0.55 * saw + 0.3 * std::sin(kTwoPi * 2.0 * kHumHz * t) + 0.15 * std::sin(kTwoPi * 3.0 * kHumHz * t);
    out[i] = static_cast<std::int16_t>(v * 9000.0);
  }
  return out;
}

// Idle at a standstill, two and a half times as high at top speed.
double rate_for(const platform::CarController& car) {
  const float top = std::max(car.maxspeed, 1.0f);
  return 1.0 + 1.5 * std::clamp(std::max(car.speed, 0.0f) / top, 0.0f, 1.3f);
}

}  // namespace

EngineSound::EngineSound(SoundMixer& mixer, int sample_rate) : mixer_(mixer), hum_(make_hum(sample_rate)) {}

SoundMixer::VoiceId EngineSound::voice_of(const platform::CarController* car) const {
  const auto it = voices_.find(car);
  return it == voices_.end() ? 0 : it->second;
}

void EngineSound::clear() {
  for (const auto& [car, voice] : voices_) mixer_.stop(voice);
  voices_.clear();
}

void EngineSound::update(const engine::Engine& engine) {
  // The effects source's level: its switch, and the gate every effect waits for.
  const game::SoundManager* sounds = game::SoundManager::instance;
  const engine::AudioSource* effects = sounds ? sounds->audio : nullptr;
  const bool gate = engine.prefs().get_int(game::keys::Music) == 1;
  const float level = effects && gate && !effects->mute ? effects->volume : 0.0f;
  const bool paused = engine.time().time_scale() == 0.0;

  std::vector<const platform::CarController*> cars;
  const platform::CarController* player = nullptr;
  for (const engine::Component* c : engine.ordered_components())
    if (const auto* car = dynamic_cast<const platform::CarController*>(c);
        car && car->game_object().active_in_hierarchy()) {
      cars.push_back(car);
      if (car->game_object().compare_tag("Player")) player = car;
    }
  // Engines of cars that left the road fall silent.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (std::find(cars.begin(), cars.end(), it->first) != cars.end()) {
      ++it;
      continue;
    }
    mixer_.stop(it->second);
    it = voices_.erase(it);
  }
  const glm::vec3 ear = player ? player->transform().position() : glm::vec3(0.0f);
  for (const platform::CarController* car : cars) {
    SoundMixer::VoiceId& voice = voices_[car];
    if (!mixer_.playing(voice)) voice = mixer_.start(hum_, true, 0.0f);
    float gain = kPlayerGain;
    if (car != player) {
      const float d = player ? glm::distance(car->transform().position(), ear) : kHearing * 4.0f;
      gain *= kOpponentGain / (1.0f + (d / kHearing) * (d / kHearing));
    }
    mixer_.set_gain(voice, gain * level);
    mixer_.set_rate(voice, rate_for(*car));
    mixer_.set_paused(voice, paused);
  }
}

}  // namespace front
