#pragma once
// Scene data loaded from the content folder (JSON): clips, sprites and, per scene, what the builders need.
// Loading validates every file and names the file and field of the first problem.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/resources.h"
#include "game/scenes/ads_content.h"
#include "game/scenes/content_error.h"
#include "game/scenes/menu_content.h"
#include "game/scenes/profile_content.h"
#include "game/scenes/startup_content.h"
#include "game/scenes/wheel_content.h"

namespace game {

// A car as the scenes build it: its tuning (the player-car component's values) and its price.
struct CarSpec {
  std::string name;
  std::int32_t price = 0;
  float speed = 0.0f;
  float maxEngineTorque = 0.0f;
  float maxEngineTorqueAtRpm = 0.0f;
  float brake = 0.0f;
  float gearShiftingUpRPM = 0.0f;
  std::int32_t avoidancePriority = 0;
};

// Something placed on a track's ground plane: a grid slot, a gate, a pickup.
struct Placement {
  float x = 0.0f;
  float z = 0.0f;
  float yaw = 0.0f;     // degrees
  float width = 0.0f;   // gates
  float depth = 0.0f;   // gates
  float radius = 0.0f;  // pickups
};

struct TrackSpec {
  std::string name;
  std::vector<Placement> waypoints;  // in driving order, start line first
  std::vector<Placement> grid;       // opponents' slots first, the player's last
  Placement finish;
  std::vector<Placement> checkpoints;
  std::vector<Placement> nos;
  float time_limit = 0.0f;  // the Time kind's countdown, seconds
};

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

  const std::vector<CarSpec>& player_cars() const { return player_cars_; }
  const std::vector<CarSpec>& opponents() const { return opponents_; }
  const std::vector<TrackSpec>& tracks() const { return tracks_; }
  const MenuContent& menu() const { return *menu_; }
  const WheelContent& wheel() const { return *wheel_; }
  const ProfileContent& profile() const { return *profile_; }
  const AdsContent& ads() const { return *ads_; }
  const StartupContent& startup() const { return *startup_; }
  // Coins per mode (row) and level (column).
  const std::vector<std::vector<std::int32_t>>& rewards() const { return rewards_; }

  // Makes the assets loadable by name in a run.
  void register_resources(engine::Resources& resources) const;

 private:
  void load_audio(const std::string& file);
  void load_cars(const std::string& file);
  void load_tracks(const std::string& file);
  void load_rewards(const std::string& file);

  std::string dir_;
  // Stable addresses: components keep pointers to clips for the life of the process.
  std::map<std::string, std::unique_ptr<engine::AudioClip>> clips_;
  SoundPlayerContent sound_player_;
  std::vector<CarSpec> player_cars_;
  std::vector<CarSpec> opponents_;
  std::vector<TrackSpec> tracks_;
  std::vector<std::vector<std::int32_t>> rewards_;
  // Held by pointer: widgets keep pointers to their pictures and clips.
  std::unique_ptr<MenuContent> menu_;
  std::unique_ptr<WheelContent> wheel_;
  std::unique_ptr<ProfileContent> profile_;
  std::unique_ptr<AdsContent> ads_;
  std::unique_ptr<StartupContent> startup_;
};

}  // namespace game
