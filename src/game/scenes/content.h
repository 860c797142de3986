#pragma once
// Scene data loaded from the content folder (JSON): clips, sprites and, per scene, what the builders need.
// Loading validates every file and names the file and field of the first problem.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio_clip.h"
#include "engine/resources.h"
#include "game/scenes/content_error.h"

namespace game {

struct SoundPlayerContent {
  // Field name of the sound player ("mainMenu", "click", ...) -> clip name.
  std::map<std::string, std::string> clips;
  bool music_loops = true;
};

class Content {
 public:
  // Throws ContentError naming the file and field.
  static Content load(const std::string& dir);

  const std::string& dir() const { return dir_; }
  const engine::AudioClip* clip(const std::string& name) const;  // nullptr when unknown
  const SoundPlayerContent& sound_player() const { return sound_player_; }

  // Makes the assets loadable by name in a run.
  void register_resources(engine::Resources& resources) const;

 private:
  void load_audio(const std::string& file);

  std::string dir_;
  // Stable addresses: components keep pointers to clips for the life of the process.
  std::map<std::string, std::unique_ptr<engine::AudioClip>> clips_;
  SoundPlayerContent sound_player_;
};

}  // namespace game
