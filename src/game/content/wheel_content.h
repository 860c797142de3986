#pragma once
// The reward wheel's scene data from wheel.json: the twelve slices in prize order (text, icon, colour,
// weight) and the wheel panel's sounds. Loading validates the file and names the file and field of the
// first problem.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"
#include "game/rewards/spin_item.h"

namespace game {

class WheelContent {
 public:
  static constexpr std::size_t kSlices = 12;  // one per prize of the wheel's prize table

  // Reads DIR/wheel.json; throws ContentError naming the file and field.
  static WheelContent load(const std::string& dir);

  // Slice i pays prize i; the weights add up to more than 0.
  const std::vector<SpinItem>& items() const { return items_; }
  const engine::AudioClip* tick() const { return tick_; }    // once per slice passed
  const engine::AudioClip* win() const { return win_; }      // when the wheel stops
  const engine::AudioClip* music() const { return music_; }  // the panel's music

 private:
  // Stable addresses: slices and sources keep pointers to these for the life of the process.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  std::vector<SpinItem> items_;
  const engine::AudioClip* tick_ = nullptr;
  const engine::AudioClip* win_ = nullptr;
  const engine::AudioClip* music_ = nullptr;
};

}  // namespace game
