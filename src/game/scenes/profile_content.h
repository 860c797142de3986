#pragma once
// The player profile panel's scene data: the default player name and, per flag, its greeting picture
// and sound from profile.json; the portraits and flags themselves are the menu badge's lists from
// menu.json, so the panel and the badge always index the same pictures. Loading validates both files
// and names the file and field of the first problem.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace game {

class ProfileContent {
 public:
  // Reads DIR/profile.json and DIR/menu.json; throws ContentError naming the file and field.
  static ProfileContent load(const std::string& dir);

  const std::string& default_name() const { return default_name_; }
  // In portrait and flag number order; never empty.
  const std::vector<const engine::Sprite*>& portraits() const { return portraits_; }
  const std::vector<const engine::Sprite*>& flags() const { return flags_; }
  // One of each per flag, in flag order.
  const std::vector<const engine::Sprite*>& greeting_pictures() const { return greeting_pictures_; }
  const std::vector<const engine::AudioClip*>& greeting_sounds() const { return greeting_sounds_; }

 private:
  const engine::Sprite* add_sprite(std::string name);

  // Stable addresses: images and sources keep pointers to these for the life of the process.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  std::string default_name_;
  std::vector<const engine::Sprite*> portraits_;
  std::vector<const engine::Sprite*> flags_;
  std::vector<const engine::Sprite*> greeting_pictures_;
  std::vector<const engine::AudioClip*> greeting_sounds_;
};

}  // namespace game
