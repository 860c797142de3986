#include "engine/camera.h"

#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/render_texture.h"

namespace engine {

// A camera drawing into a texture sees the texture's pixels, not the screen's.
int Camera::pixel_width() const {
  return target_texture ? target_texture->width() : engine().screen().width();
}
int Camera::pixel_height() const {
  return target_texture ? target_texture->height() : engine().screen().height();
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

glm::vec3 Camera::world_to_viewport_point(const glm::vec3& world) const {
  // Camera space ignores scale: only position and rotation place the view.
  const Transform& t = transform();
  const glm::vec3 local = inverse_rotation() * (world - t.position());
  float half_h = orthographic_size;
  if (!orthographic) {
    // Points in the camera's own plane have no projection; keep the sign and avoid a division by zero.
    constexpr float tiny = 1e-6f;
    const float z = std::abs(local.z) < tiny ? std::copysign(tiny, local.z) : local.z;
    half_h = std::tan(glm::radians(field_of_view) * 0.5f) * z;
  }
  const float half_w = half_h * aspect();
  return {0.5f + 0.5f * local.x / half_w, 0.5f + 0.5f * local.y / half_h, local.z};
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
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
