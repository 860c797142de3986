#pragma once
// The clips of audio.json and which of them the sound player plays. Every clip the sound player
// names must be listed; loading names the file and field of the first problem.
#include <map>
#include <memory>
#include <string>

#include "engine/audio_clip.h"

namespace engine {
class Resources;
}

namespace game {

struct SoundPlayerContent {
  // Field name of the sound player ("mainMenu", "click", ...) -> clip name.
  std::map<std::string, std::string> clips;
  bool music_loops = true;
};

class AudioContent {
 public:
  // Reads DIR/audio.json; throws ContentError naming the file and field.
  static AudioContent load(const std::string& dir);

  const engine::AudioClip* clip(const std::string& name) const;  // nullptr when unknown
  const SoundPlayerContent& sound_player() const { return sound_player_; }

  // Makes every clip loadable by its name in a run.
  void register_resources(engine::Resources& resources) const;

 private:
  // Stable addresses: components keep pointers to clips for the life of the process.
  std::map<std::string, std::unique_ptr<engine::AudioClip>> clips_;
  SoundPlayerContent sound_player_;
};

}  // namespace game
