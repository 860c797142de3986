/*
 * Reads profile.json into the default player name and two parallel lists, greeting pictures and
 * greeting sounds, where index i belongs to flag i of the menu. The greeting count is checked
 * against the menu's flags before any entry is read, so the menu content has to be loaded first.
 * Sprites and clips are owned through unique_ptr, while the public lists hold plain pointers to
 * them.
 */
#include "game/content/profile_content.h"

#include "game/content/content_reader.h"
#include "game/content/menu_content.h"

namespace game {

namespace {
constexpr float kPictureSize = 256.0f;
}  // namespace

const engine::Sprite* ProfileContent::add_sprite(std::string name) {
  sprites_.push_back(
      std::make_unique<engine::Sprite>(engine::Sprite{std::move(name), kPictureSize, kPictureSize}));
  // This points at the heap object, not at the vector's slot, so it stays valid when sprites_
  // grows or the content is moved.
  return sprites_.back().get();
}

ProfileContent ProfileContent::load(const std::string& dir, const MenuContent& menu) {
  const ContentReader r = ContentReader::open(dir + "/profile.json");
  ProfileContent p;

  p.default_name_ = r.string_at(r.root(), "default_name", "");
  if (p.default_name_.empty()) r.fail("default_name", "expected the name shown on first launch");

  const auto& greetings = r.array_at(r.root(), "greetings", "");
  if (greetings.size() != menu.flags().size())
    r.fail("greetings", "needs one greeting per flag of the menu (" + std::to_string(menu.flags().size()) +
                            "), found " + std::to_string(greetings.size()));
  for (std::size_t i = 0; i < greetings.size(); ++i) {
    const std::string where = "greetings[" + std::to_string(i) + "]";
    const std::string picture = r.string_at(greetings[i], "picture", where);
    if (picture.empty()) r.fail(where + ".picture", "expected a picture name");
    p.greeting_pictures_.push_back(p.add_sprite(picture));
    const auto& sound = r.require(greetings[i], "sound", where);
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = r.string_at(sound, "name", where + ".sound");
    clip->length = r.number_at(sound, "length", where + ".sound");
    if (clip->name.empty()) r.fail(where + ".sound.name", "expected a clip name");
    if (clip->length <= 0) r.fail(where + ".sound.length", "must be above 0 seconds");
    // The plain pointer is taken before the move below, which leaves clip null.
    p.greeting_sounds_.push_back(clip.get());
    p.clips_.push_back(std::move(clip));
  }
  return p;
}

}  // namespace game
