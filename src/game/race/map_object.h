#pragma once
// One icon on the minimap panel: every physics step it moves to where the map camera sees its owner,
// is held inside the map's border near the map's target, and turns as its entity asks. It destroys
// itself once its owner (or its map) no longer exists.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/collider_2d.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/race/mini_map_entity.h"

namespace game {

class MiniMapController;

class MapObject : public engine::Component {
 public:
  // A turn about one axis as the cosine and sine of its half angle.
  struct HalfTurn {
    float c = 1.0f;
    float s = 0.0f;
    HalfTurn operator*(const HalfTurn& o) const { return {c * o.c - s * o.s, c * o.s + s * o.c}; }
    // The half turn of `sign` (+1 or -1) times this turn.
    HalfTurn times(float sign) const { return {c, sign < 0.0f ? -s : s}; }
  };
  // The half turn of a rotation about `axis` (1 y, 2 z) alone, or nothing. A turn about x alone reads
  // back as other angles beyond 90 degrees, so only y and z are taken.
  static bool half_turn(const glm::quat& q, int axis, HalfTurn& out) {
    if (axis == 1 && q.x == 0.0f && q.z == 0.0f) {
      out = {q.w, q.y};
      return true;
    }
    if (axis == 2 && q.x == 0.0f && q.y == 0.0f) {
      out = {q.w, q.z};
      return true;
    }
    return false;
  }
  // The half turn of a number of degrees, whose cosine and sine are worked out again only when it changes.
  class FixedTurn {
   public:
    HalfTurn of(float degrees) {
      if (!known_ || degrees_ != degrees) work_out(degrees);
      return half_;
    }

   private:
    void work_out(float degrees);
    bool known_ = false;
    float degrees_ = 0.0f;
    HalfTurn half_;
  };

  // What the map's border looks like to a clamped icon in one physics step.
  struct Border {
    const engine::SceneObject* shape = nullptr;    // the border's object: its colliders can be hit
    const engine::Collider2D* collider = nullptr;  // its first 2D collider, when active and enabled
    // That collider's disc in world xy when it is a circle, asked in its place.
    std::optional<engine::CircleCollider2D::Disc> disc;
    bool alone = false;      // no other 2D collider in the run
    glm::vec2 toward{0.0f};  // the panel's world xy, where clamped icons are cast to
    // The panel's world pose, for going between an icon's local and world position as its transform
    // would; none: the icon's transform itself.
    bool pose_known = false;
    glm::vec3 panel_position{0.0f};
    glm::quat panel_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat panel_inverse{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 panel_scale{1.0f};
    bool upright = true;  // the panel is not turned at all
  };
  // What every icon of one map shares in a physics step, worked out once by the map.
  struct Step {
    const engine::Camera* camera = nullptr;
    const glm::mat3x4* screen = nullptr;  // the camera's world-to-pixels map
    const engine::SceneObject* panel = nullptr;
    const engine::RectTransform* panel_rect = nullptr;
    glm::vec2 panel_size{0.0f};
    glm::vec2 panel_half{0.0f};                 // half of it: the texture's origin seen from its centre
    const engine::Transform* target = nullptr;  // the map's target, and where it is
    glm::vec3 target_position{0.0f};
    bool with_target = false;  // the map turns with its target
    float camera_z = 0.0f;     // the map's own turn about z, degrees
    // The target's turn as half turns about y and z (index 1 and 2), where it turns about that axis alone.
    bool target_halves[3] = {false, false, false};
    HalfTurn target_half[3];
    Border border;
  };

  // Places and turns the icon for this step as its own step would, and keeps that step from doing it
  // again; false (nothing done) when the icon must see to itself: its owner is gone, something moved
  // it off the panel, or it belongs to another camera or panel.
  bool place(const Step& step);

  void SetMiniMapEntityValues(MiniMapController* controller, MiniMapEntity mme, engine::SceneObject* owner,
                              engine::Camera* cam, engine::SceneObject* panel);
  void SetPositionAndRotation();
  bool owner_exists() const;  // the tracked object is still there
  void SetPosition();
  void SetRotation();
  void ClampIconColliderWise();

  engine::SceneObject* tracked() const { return owner; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void fixed_update() override;
  void on_destroy() override;

 private:
  bool map_exists() const { return mmc && !mmc_life.expired(); }
  int turn_axis() const;  // the owner's axis the icon turns with, or -1
  bool turn_by_halves(int axis, float a, bool withTarget, const glm::quat* target_turn, float camera_z);
  void turn(bool withTarget);
  // Where the border holds an icon that stands at world `at`, or nothing when it stays where it is.
  std::optional<glm::vec2> held_at(const Border& border, const glm::vec3& at) const;
  inline glm::vec3 held_on_panel(const Border& border, const glm::vec3& local) const;
  static inline std::optional<glm::vec2> held_on_disc(const engine::CircleCollider2D::Disc& disc,
                                                      glm::vec2 toward, const glm::vec3& at);

  MiniMapEntity mme;
  MiniMapController* mmc = nullptr;
  std::weak_ptr<const void> mmc_life;
  engine::SceneObject* owner = nullptr;
  std::weak_ptr<const void> owner_life;  // the owner may be freed before this icon hears of it
  engine::Camera* mapCamera = nullptr;
  engine::Image* iconImage = nullptr;
  engine::RectTransform* iconRect = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::RectTransform* panelRect = nullptr;
  glm::vec3 screenPos{0.0f};
  engine::Transform* miniMapTarget = nullptr;  // the map's target when registered
  int axis_ = -1;
  bool placed_ = false;  // by the map, in the step now under way
  FixedTurn fixed_;      // the constant part of the icon's turn
  inline void set_turn(HalfTurn theta, float a, const HalfTurn* phi, HalfTurn fixed);
  inline bool turn_in_step(const Step& step);
};

}  // namespace game
