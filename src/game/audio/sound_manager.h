#pragma once
// The one long-lived sound player: a music source and an effects source, the "Sound" and "Music"
// switches, and the mapping from named effects to clips. Later copies remove themselves.
#include <optional>
#include <string>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "game/audio/effects.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  static SoundManager* instance;

  engine::AudioSource* audio = nullptr;     // effects
  engine::AudioSource* bg_audio = nullptr;  // music
  const engine::AudioClip* mainMenu = nullptr;
  const engine::AudioClip* gamePlay = nullptr;
  const engine::AudioClip* levelComplete = nullptr;
  const engine::AudioClip* levelFail = nullptr;
  const engine::AudioClip* click = nullptr;
  const engine::AudioClip* purchased = nullptr;
  const engine::AudioClip* boost = nullptr;
  const engine::AudioClip* selectMode = nullptr;
  const engine::AudioClip* nextCar = nullptr;
  const engine::AudioClip* ok = nullptr;
  const engine::AudioClip* nextLevel = nullptr;
  const engine::AudioClip* _3 = nullptr;
  const engine::AudioClip* _2 = nullptr;
  const engine::AudioClip* _1 = nullptr;
  const engine::AudioClip* _G0 = nullptr;
  const engine::AudioClip* _collideCar = nullptr;

  void PlayAudioClip(Effects _effects);
  void Sound();
  void Music();
  void _Sound(bool on);
  void _Music(bool on);
  void stopmusic(std::string soundname);

  // The entry whose clip last started on `source` and has not been stopped since.
  std::optional<Effects> last_started(const engine::AudioSource* source) const;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  struct Route {
    engine::AudioSource* source;
    const engine::AudioClip* clip;
  };
  std::optional<Route> route(Effects e) const;
};

}  // namespace game
