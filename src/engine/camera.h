#pragma once
// A view into the world from the object's transform: it looks along +z with +y up. Nothing is rendered;
// the camera answers where a world point lands on its picture. Screen points are in pixels from the
// bottom-left corner; z is the distance in front of the camera (negative: behind it).
#include <cstdint>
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
  // An orthographic view's world_to_screen_point as an affine map (one column per output: the world
  // point's weights, then the constant), or nullptr for a perspective view. It holds until the camera
  // moves or its size or picture changes; map_point applies it as world_to_screen_point would.
  const glm::mat3x4* screen_map() const { return orthographic ? &orthographic_view().screen : nullptr; }
  static glm::vec3 map_point(const glm::mat3x4& m, const glm::vec3& p) {
    const glm::vec4 w(p, 1.0f);
    return {glm::dot(m[0], w), glm::dot(m[1], w), glm::dot(m[2], w)};
  }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  // An orthographic view as two affine maps of world points, to the viewport and to pixels (each row: a
  // point's weights, then the constant), worked out again only when the camera moved or its size or
  // picture changed: a minimap places every icon through one camera each step.
  struct OrthographicView {
    bool known = false;
    std::uint64_t changes = 0;  // the transform's count when it was worked out
    float size = 0.0f;
    int width = 0;
    int height = 0;
    glm::mat3x4 viewport{0.0f};  // glm: three columns, one per output
    glm::mat3x4 screen{0.0f};
  };
  const OrthographicView& orthographic_view() const;
  glm::quat inverse_rotation() const;
  mutable OrthographicView view_;
  mutable bool inverse_known_ = false;
  mutable glm::quat inverse_of_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::quat inverse_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
