#pragma once
// A view into the world from the object's transform: it looks along +z with +y up. Nothing is rendered;
// the camera answers where a world point lands on its picture. Screen points are in pixels from the
// bottom-left corner; z is the distance in front of the camera (negative: behind it).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"

namespace engine {

class RenderTexture;

class Camera : public Component {
 public:
  float field_of_view = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographic_size = 5.0f;  // half the view's height, world units
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  int culling_mask = -1;  // every layer
  float depth = 0.0f;
  RenderTexture* target_texture = nullptr;  // nullptr: the screen

  int pixel_width() const;
  int pixel_height() const;
  float aspect() const;

  // (0,0) bottom left to (1,1) top right.
  glm::vec3 world_to_viewport_point(const glm::vec3& world) const;
  glm::vec3 world_to_screen_point(const glm::vec3& world) const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  // The inverse of the rotation read last: a minimap places every icon through one camera each step.
  glm::quat inverse_rotation() const;
  mutable bool inverse_known_ = false;
  mutable glm::quat inverse_of_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::quat inverse_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
