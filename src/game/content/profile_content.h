#pragma once
// The player profile panel's scene data from profile.json: the default player name and, per flag of
// the menu's badge, its greeting picture and sound. The portraits and flags themselves are the badge's
// (MenuContent), so the panel and the badge always index the same pictures. Loading validates the file
// and names the file and field of the first problem.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace game {

class MenuContent;

class ProfileContent {
 public:
  // Reads DIR/profile.json, one greeting per flag of `menu`; throws ContentError naming the file and field.
  static ProfileContent load(const std::string& dir, const MenuContent& menu);

  const std::string& default_name() const { return default_name_; }
  // One of each per flag of the menu's badge, in flag order.
  const std::vector<const engine::Sprite*>& greeting_pictures() const { return greeting_pictures_; }
  const std::vector<const engine::AudioClip*>& greeting_sounds() const { return greeting_sounds_; }

 private:
  const engine::Sprite* add_sprite(std::string name);

  // Stable addresses: images and sources keep pointers to these for the life of the process.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  std::string default_name_;
  std::vector<const engine::Sprite*> greeting_pictures_;
  std::vector<const engine::AudioClip*> greeting_sounds_;
};

}  // namespace game
