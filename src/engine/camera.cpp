#include "engine/camera.h"

#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/render_texture.h"

namespace engine {

// A camera drawing into a texture sees the texture's pixels, not the screen's.
int Camera::pixel_width() const {
  return target_texture ? target_texture->width() : game_object().engine().screen().width();
}
int Camera::pixel_height() const {
  return target_texture ? target_texture->height() : game_object().engine().screen().height();
}

float Camera::aspect() const {
  const int h = pixel_height();
  return h > 0 ? static_cast<float>(pixel_width()) / static_cast<float>(h) : 1.0f;
}

glm::quat Camera::inverse_rotation() const {
  const glm::quat q = transform().rotation();
  if (!inverse_known_ || std::memcmp(&q, &inverse_of_, sizeof q) != 0) {
    inverse_ = glm::inverse(q);
    inverse_of_ = q;
    inverse_known_ = true;
  }
  return inverse_;
}

const Camera::OrthographicView& Camera::orthographic_view() const {
  const Transform& t = game_object().transform();
  const RenderTexture* texture = target_texture;
  const Screen& screen = game_object().engine().screen();
  const int width = texture ? texture->width() : screen.width();
  const int height = texture ? texture->height() : screen.height();
  OrthographicView& v = view_;
  if (v.known && v.changes == t.changes() && v.size == orthographic_size && v.width == width &&
      v.height == height)
    return v;
  // Read before the count is kept: reading composes the values the count then vouches for.
  const glm::vec3 position = t.position();
  const glm::mat3 to_camera = glm::mat3_cast(inverse_rotation());  // columns: world axes in camera space
  v.changes = t.changes();
  v.size = orthographic_size;
  v.width = width;
  v.height = height;
  const float half_h = orthographic_size;
  const float half_w = half_h * aspect();
  // Camera x and y over the view's full width and height, plus a half; z is the depth.
  const glm::vec3 scale{0.5f / half_w, 0.5f / half_h, 1.0f};
  const glm::vec3 offset{0.5f, 0.5f, 0.0f};
  const glm::vec3 pixels{static_cast<float>(width), static_cast<float>(height), 1.0f};
  for (int row = 0; row < 3; ++row) {
    const glm::vec3 weights = glm::vec3(to_camera[0][row], to_camera[1][row], to_camera[2][row]) * scale[row];
    const float constant = offset[row] - glm::dot(weights, position);
    v.viewport[row] = glm::vec4(weights, constant);
    v.screen[row] = glm::vec4(weights, constant) * pixels[row];
  }
  v.known = true;
  return v;
}

glm::vec3 Camera::world_to_viewport_point(const glm::vec3& world) const {
  if (orthographic) return map_point(orthographic_view().viewport, world);
  // Camera space ignores scale: only position and rotation place the view.
  const Transform& t = transform();
  const glm::vec3 local = inverse_rotation() * (world - t.position());
  // Points in the camera's own plane have no projection; keep the sign and avoid a division by zero.
  constexpr float tiny = 1e-6f;
  const float z = std::abs(local.z) < tiny ? std::copysign(tiny, local.z) : local.z;
  const float half_h = std::tan(glm::radians(field_of_view) * 0.5f) * z;
  const float half_w = half_h * aspect();
  return {0.5f + 0.5f * local.x / half_w, 0.5f + 0.5f * local.y / half_h, local.z};
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
  if (orthographic) return map_point(orthographic_view().screen, world);
  const glm::vec3 v = world_to_viewport_point(world);
  return {v.x * static_cast<float>(pixel_width()), v.y * static_cast<float>(pixel_height()), v.z};
}

const ClassInfo& Camera::info() {
  static const ClassInfo ci = ClassBuilder<Camera>("Camera")
                                  .field("enabled", [](const Camera& c) { return c.enabled(); })
                                  .field("field_of_view", &Camera::field_of_view)
                                  .field("orthographic", &Camera::orthographic)
                                  .field("orthographic_size", &Camera::orthographic_size)
                                  .field("near_clip", &Camera::near_clip)
                                  .field("far_clip", &Camera::far_clip)
                                  .field("culling_mask", &Camera::culling_mask)
                                  .field("depth", &Camera::depth)
                                  .field("pixel_width", [](const Camera& c) { return c.pixel_width(); })
                                  .field("pixel_height", [](const Camera& c) { return c.pixel_height(); })
                                  .build();
  return ci;
}

}  // namespace engine
