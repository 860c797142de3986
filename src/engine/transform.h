#pragma once
// Position, rotation and scale of an object relative to its parent. World values are composed from the
// parent chain and cached: a local change or a reparent marks the transform and everything below it, and
// the next read recomposes only what was marked, so moving a parent still moves its children.
//
// Axes: x right, y up, z forward. Euler angles are degrees applied z, then x, then y (yaw last), and read
// back each in [0, 360).
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

glm::quat quat_from_euler(const glm::vec3& degrees);
// quat_from_euler({0, degrees, 0}), bit for bit, without looking at the other two angles.
glm::quat quat_from_yaw(float degrees);
glm::vec3 euler_from_quat(const glm::quat& q);  // each component in [0, 360)
// One component (0 x, 1 y, 2 z) of euler_from_quat(q), bit for bit, without computing the other two.
float euler_angle_from_quat(const glm::quat& q, int axis);

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  // The object this transform belongs to.
  SceneObject& game_object() const { return owner_; }

  glm::vec3 local_position() const { return local_position_; }
  void set_local_position(const glm::vec3& p) { assign(local_position_, p); }
  glm::quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(const glm::quat& q) { assign(local_rotation_, glm::normalize(q)); }
  glm::vec3 local_scale() const { return local_scale_; }
  void set_local_scale(const glm::vec3& s) { assign(local_scale_, s); }
  glm::vec3 local_euler_angles() const { return euler_of(local_rotation_); }
  // local_euler_angles()[axis], converting only that angle when it is not known yet.
  float local_euler_angle(int axis) const { return euler_angle_of(local_rotation_, axis); }
  void set_local_euler_angles(const glm::vec3& degrees) {
    // Angles already set (an icon of a car driving straight) leave the rotation as it is: no
    // conversion, and nothing below needs composing again.
    if (set_known_ && std::memcmp(&degrees, &set_degrees_, sizeof degrees) == 0 &&
        std::memcmp(&local_rotation_, &set_rotation_, sizeof local_rotation_) == 0)
      return;
    set_degrees_ = degrees;
    set_rotation_ = quat_from_euler(degrees);
    set_known_ = true;
    assign(local_rotation_, set_rotation_);
  }

  glm::vec3 position() const {
    refresh();
    return world_position_;
  }
  void set_position(const glm::vec3& world);
  glm::quat rotation() const {
    refresh();
    return world_rotation_;
  }
  void set_rotation(const glm::quat& world);
  // set_rotation(rotation) then set_position(position), with one look at the parent and one marking.
  void set_pose(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 euler_angles() const { return euler_of(rotation()); }
  // euler_angles()[axis], converting only that angle when it is not known yet.
  float euler_angle(int axis) const { return euler_angle_of(rotation(), axis); }
  void set_euler_angles(const glm::vec3& degrees) { set_rotation(quat_from_euler(degrees)); }
  glm::vec3 lossy_scale() const {
    refresh();
    return world_scale_;
  }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Turns the object so that its forward axis points at `target` (world position).
  void look_at(const glm::vec3& target, const glm::vec3& world_up = glm::vec3(0, 1, 0));
  void rotate(const glm::vec3& euler_degrees);  // in local space, like a turn of the object itself
  void translate(const glm::vec3& delta) { set_position(position() + delta); }

  glm::vec3 transform_point(const glm::vec3& local) const;          // local -> world
  glm::vec3 inverse_transform_point(const glm::vec3& world) const;  // world -> local

  // Its world values and those of everything below it must be composed again (a local change, a reparent).
  void mark_changed();
  // Grows when its world values may have changed since they were last read (a change here or above, a
  // reparent). A reader that keeps this count with the values it reads knows they still hold while the
  // count stays the same.
  std::uint64_t changes() const { return changes_; }
  // From now on each growth of changes() also grows the parent's child_changes(): the owner of many
  // children (a route's waypoints) then knows that none of them moved by looking at one count.
  void count_changes_in_parent() { counts_in_parent_ = true; }
  // The sum of those growths over the children that count their changes here, whatever their order.
  std::uint64_t child_changes() const { return child_changes_; }

 private:
  const Transform* parent() const;
  // A local value set to what it already is changes nothing, so nothing below is marked: a panel whose
  // scale is set again every frame must not make every icon on it compose its world values again.
  template <class V>
  void assign(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof value) == 0) return;
    field = value;
    mark_changed();
  }
  void refresh() const {
    if (stale_) recompose();
  }
  void recompose() const;
  // The angles of the rotation read last are kept: a car and its map icon read the same rotation as
  // angles several times a step, and the conversion is costly. Each angle is known on its own, so a
  // reader of one angle (every map icon reads the player's yaw) converts only that one.
  static constexpr unsigned kAllAngles = 7;
  bool euler_key_is(const glm::quat& q) const { return std::memcmp(&q, &euler_key_, sizeof q) == 0; }
  glm::vec3 euler_of(const glm::quat& q) const {
    if (euler_known_ != kAllAngles || !euler_key_is(q)) {
      euler_ = euler_from_quat(q);
      euler_key_ = q;
      euler_known_ = kAllAngles;
    }
    return euler_;
  }
  float euler_angle_of(const glm::quat& q, int axis) const {
    const unsigned bit = 1u << axis;
    if (!euler_key_is(q)) {
      euler_key_ = q;
      euler_known_ = 0;
    }
    if (!(euler_known_ & bit)) {
      euler_[axis] = euler_angle_from_quat(q, axis);
      euler_known_ |= bit;
    }
    return euler_[axis];
  }

  SceneObject& owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  // Cached world values. A stale transform always has stale descendants, so marking can stop early.
  mutable bool stale_ = true;
  bool counts_in_parent_ = false;
  std::uint64_t changes_ = 0;
  std::uint64_t child_changes_ = 0;
  mutable glm::vec3 world_position_{0.0f};
  mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 world_scale_{1.0f};
  mutable unsigned euler_known_ = 0;  // one bit per angle of euler_ that belongs to euler_key_
  mutable glm::quat euler_key_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 euler_{0.0f};
  // The angles set last and the rotation they gave.
  bool set_known_ = false;
  glm::vec3 set_degrees_{0.0f};
  glm::quat set_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
