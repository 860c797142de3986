/*
 * Builds the reward wheel from wheel.json: the slices with their icons, colours and weights, then
 * the three sounds of the panel. The position of a slice in the file is its prize number, so the
 * count must match kSlices and the order carries meaning. The content owns the sprites and clips,
 * and slices and sound members point into that storage.
 */
#include "game/content/wheel_content.h"

#include <cstdint>

#include "engine/color.h"
#include "game/content/content_reader.h"

namespace game {

namespace {

constexpr float kIconSize = 64.0f;

// Reads a name and a length in seconds from the object under key, and refuses an empty name or a
// length of 0 or less. The caller receives ownership.
std::unique_ptr<engine::AudioClip> read_clip(const ContentReader& r, const nlohmann::json& object,
                                             const std::string& key, const std::string& where) {
  const auto& j = r.require(object, key, where);
  // An empty where means the root, which must not leave a leading dot in the path; "sounds" with
  // "tick" gives sounds.tick.
  const std::string field = where.empty() ? key : where + "." + key;
  auto clip = std::make_unique<engine::AudioClip>();
  clip->name = r.string_at(j, "name", field);
  clip->length = r.number_at(j, "length", field);
  if (clip->name.empty()) r.fail(field + ".name", "expected a clip name");
  if (clip->length <= 0) r.fail(field + ".length", "must be above 0 seconds");
  return clip;
}

}  // namespace

WheelContent WheelContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/wheel.json");
  WheelContent w;

  const auto& slices = r.array_at(r.root(), "slices", "");
  if (slices.size() != kSlices)
    r.fail("slices", "needs " + std::to_string(kSlices) + " slices, one per prize, found " +
                         std::to_string(slices.size()));
  // Summed in 64 bits, so even twelve weights near 2147483647 cannot wrap and slip past the check
  // on the total.
  std::int64_t total = 0;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const std::string where = "slices[" + std::to_string(i) + "]";
    SpinItem item;
    item.text = r.string_at(slices[i], "text", where);
    const std::string icon = r.string_at(slices[i], "icon", where);
    if (icon.empty()) r.fail(where + ".icon", "expected a picture name");
    w.sprites_.push_back(std::make_unique<engine::Sprite>(engine::Sprite{icon, kIconSize, kIconSize}));
    item.icon = w.sprites_.back().get();
    const std::string color = r.string_at(slices[i], "color", where);
    const auto parsed = engine::Color::parse(color);
    if (!parsed) r.fail(where + ".color", "\"" + color + "\" is not #RRGGBB or #RRGGBBAA");
    item.color = *parsed;
    // The weight is optional; without the key the slice keeps the default of SpinItem.
    if (slices[i].contains("chance")) item.chance = r.int_at(slices[i], "chance", where);
    // Refused before the sum, so a negative weight cannot cancel out a positive one.
    if (item.chance < 0) r.fail(where + ".chance", "a weight cannot be negative");
    total += item.chance;
    w.items_.push_back(std::move(item));
  }
  // The draw divides by the total.
  if (total <= 0) r.fail("slices", "the chances add up to 0; at least one slice needs a chance above 0");

  const auto& sounds = r.require(r.root(), "sounds", "");
  // slot is the address of the member to set, so writing through it fills tick_, win_ or music_
  // even though the pair itself is a copy.
  for (auto [key, slot] :
       {std::pair{"tick", &w.tick_}, std::pair{"win", &w.win_}, std::pair{"music", &w.music_}}) {
    w.clips_.push_back(read_clip(r, sounds, key, "sounds"));
    *slot = w.clips_.back().get();
  }
  return w;
}

}  // namespace game
