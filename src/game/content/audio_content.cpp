/*
 * Reads the clip list and the sound player's assignments from audio.json, then offers the clips to
 * a run by name. The list is read first because every assignment is checked against it. The clips
 * are owned here, and clip and register_resources hand out bare pointers to them, so this object
 * must outlive their users.
 */
#include "game/content/audio_content.h"

#include "engine/resources.h"
#include "game/content/content_reader.h"

namespace game {

namespace {
// Every clip the sound player must have, by its field name.
const char* const kSoundPlayerClips[] = {
    "mainMenu", "gamePlay", "levelComplete", "levelFail", "click", "purchased", "boost", "selectMode",
    "nextCar",  "ok",       "nextLevel",     "_3",        "_2",    "_1",        "_G0",   "_collideCar"};
}  // namespace

AudioContent AudioContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/audio.json");
  AudioContent a;
  const auto& clips = r.array_at(r.root(), "clips", "");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // Builds the path used in error messages; a bad length in the third entry is reported at
    // clips[2].length.
    const std::string where = "clips[" + std::to_string(i) + "]";
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = r.string_at(clips[i], "name", where);
    clip->length = r.number_at(clips[i], "length", where);
    if (clip->length <= 0) r.fail(where + ".length", "must be above 0 seconds");
    // Tested before the insertion because emplace would keep the first clip and drop the second
    // without a word.
    if (a.clips_.count(clip->name)) r.fail(where + ".name", "clip \"" + clip->name + "\" is listed twice");
    a.clips_.emplace(clip->name, std::move(clip));
  }
  const auto& player = r.require(r.root(), "sound_player", "");
  a.sound_player_.music_loops = r.bool_at(player, "music_loops", "sound_player");
  const auto& fields = r.require(player, "clips", "sound_player");
  // Goes through the required fields, not the file's keys, so a missing assignment is an error
  // while an extra key is not noticed.
  for (const char* field : kSoundPlayerClips) {
    const std::string name = r.string_at(fields, field, "sound_player.clips");
    if (!a.clip(name)) r.fail(std::string("sound_player.clips.") + field, "no clip named \"" + name + "\"");
    a.sound_player_.clips[field] = name;
  }
  return a;
}

// Returns null for an unknown name, which load uses to reject an assignment to a clip that is not
// listed.
const engine::AudioClip* AudioContent::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

void AudioContent::register_resources(engine::Resources& resources) const {
  for (const auto& [name, clip] : clips_) resources.add<const engine::AudioClip*>(name, clip.get());
}

}  // namespace game
