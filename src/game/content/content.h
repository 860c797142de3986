#pragma once
// All scene data of the content folder, one reader per file kind: clips, cars, tracks, payouts and,
// per scene, what the builders need. Loading validates every file and names the file and field of the
// first problem.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "game/content/ads_content.h"
#include "game/content/audio_content.h"
#include "game/content/cars_content.h"
#include "game/content/content_error.h"
#include "game/content/menu_content.h"
#include "game/content/opponents_content.h"
#include "game/content/profile_content.h"
#include "game/content/rewards_content.h"
#include "game/content/startup_content.h"
#include "game/content/texts_content.h"
#include "game/content/tracks_content.h"
#include "game/content/wheel_content.h"

namespace engine {
class Resources;
}

namespace game {

class Content {
 public:
  // Throws ContentError naming the file and field.
  static Content load(const std::string& dir);

  const std::string& dir() const { return dir_; }
  const engine::AudioClip* clip(const std::string& name) const { return audio_->clip(name); }
  const SoundPlayerContent& sound_player() const { return audio_->sound_player(); }

  const std::vector<CarSpec>& player_cars() const { return cars_->player_cars(); }
  const std::vector<CarSpec>& opponents() const { return cars_->opponents(); }
  // How well the opponents drive and which class of car they drive, per race kind and level.
  const OpponentsContent& opponent_levels() const { return *opponent_levels_; }
  const std::vector<TrackSpec>& tracks() const { return tracks_->tracks(); }
  const MenuContent& menu() const { return *menu_; }
  const WheelContent& wheel() const { return *wheel_; }
  const ProfileContent& profile() const { return *profile_; }
  const AdsContent& ads() const { return *ads_; }
  const StartupContent& startup() const { return *startup_; }
  const TextsContent& texts() const { return *texts_; }
  // Coins per mode (row) and level (column); a missing row is nullopt.
  const std::vector<RewardsContent::Row>& rewards() const { return rewards_->coins(); }

  // Makes the assets loadable by name in a run.
  void register_resources(engine::Resources& resources) const;

 private:
  std::string dir_;
  // Held by pointer: components and widgets keep pointers to their pictures and clips.
  std::unique_ptr<AudioContent> audio_;
  std::unique_ptr<CarsContent> cars_;
  std::unique_ptr<OpponentsContent> opponent_levels_;
  std::unique_ptr<TracksContent> tracks_;
  std::unique_ptr<RewardsContent> rewards_;
  std::unique_ptr<MenuContent> menu_;
  std::unique_ptr<WheelContent> wheel_;
  std::unique_ptr<ProfileContent> profile_;
  std::unique_ptr<AdsContent> ads_;
  std::unique_ptr<StartupContent> startup_;
  std::unique_ptr<TextsContent> texts_;
};

}  // namespace game
