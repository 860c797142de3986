#pragma once
// Scene data of the "Menu" scene from menu.json: texts, the share message, the badge's portraits and
// flags, the camera and stand poses, the mode cards and the difficulty choices. Loading validates the
// file and names the file and field of the first problem.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "game/state/race_kind.h"

namespace game {

struct ModeCard {
  RaceType raceType = RaceType::Race;
  std::string title;
  std::int32_t totalLevels = 0;
  const engine::Sprite* thumbnail = nullptr;
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // degrees
};

struct MenuTexts {
  std::string title;
  std::string loading;
  std::string not_enough_coins;
  std::string exit_question;
  std::string mode_cover;
};

class MenuContent {
 public:
  // Reads DIR/menu.json; throws ContentError naming the file and field.
  static MenuContent load(const std::string& dir);

  const MenuTexts& texts() const { return texts_; }
  const std::string& share_subject() const { return share_subject_; }
  const std::string& share_body() const { return share_body_; }
  const std::string& store_link() const { return store_link_; }
  const std::string& privacy_link() const { return privacy_link_; }
  // Pictures indexed by the stored "avatar" and "flag" numbers; never empty.
  const std::vector<const engine::Sprite*>& portraits() const { return portraits_; }
  const std::vector<const engine::Sprite*>& flags() const { return flags_; }
  const Pose& camera() const { return camera_; }  // the fixed pose of every screen but car selection
  const Pose& stand() const { return stand_; }    // where the shown car stands
  float orbit_distance() const { return orbit_distance_; }
  float orbit_height() const { return orbit_height_; }  // the orbit camera's upward offset
  // One card per race kind, in race-kind order.
  const std::vector<ModeCard>& modes() const { return modes_; }
  const std::vector<std::string>& difficulties() const { return difficulties_; }

 private:
  const engine::Sprite* add_sprite(std::string name);

  // Stable addresses: images keep pointers to these for the life of the process.
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  MenuTexts texts_;
  std::string share_subject_;
  std::string share_body_;
  std::string store_link_;
  std::string privacy_link_;
  std::vector<const engine::Sprite*> portraits_;
  std::vector<const engine::Sprite*> flags_;
  Pose camera_;
  Pose stand_;
  float orbit_distance_ = 5.0f;
  float orbit_height_ = 0.0f;
  std::vector<ModeCard> modes_;
  std::vector<std::string> difficulties_;
};

}  // namespace game
