#include "engine/box_collider.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace engine {

namespace {

std::uint32_t bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

bool finite(float v) {
  constexpr std::uint32_t kExponent = 0x7f800000u;
  return (bits(v) & kExponent) != kExponent;
}

// A box turned about the vertical only and centred on its object (a car's): its rotation's x and z are
// +0, so most terms of the general expressions are exact zeros, and the result is theirs bit for bit.
// Tested on the bits: +0 is the only float whose bits are all zero.
bool upright_and_centred(const glm::quat& q, const glm::vec3& offset, const glm::vec3& half) {
  return (bits(q.x) | bits(q.z) | bits(offset.x) | bits(offset.y) | bits(offset.z)) == 0 && finite(q.w) &&
         finite(q.y) && finite(half.x) && finite(half.y) && finite(half.z);
}

// glm::mat3_cast's terms for x = z = +0: those products are kept, since their zeros' signs are part of
// the result, and sums with +0 or a known zero are left out where they change no bit.
glm::mat3 upright_axes(const glm::quat& q) {
  const float qyy = q.y * q.y;
  const float qwy = q.w * q.y;
  const float qxy = q.x * q.y;
  const float qyz = q.y * q.z;
  const float qwx = q.w * q.x;
  const float qwz = q.w * q.z;
  glm::mat3 m;
  m[0][0] = 1.0f - 2.0f * qyy;
  m[0][1] = 2.0f * (qxy + qwz);
  m[0][2] = 2.0f * (0.0f - qwy);
  m[1][0] = 2.0f * (qxy - qwz);
  m[1][1] = 1.0f;
  m[1][2] = 2.0f * (qyz + qwx);
  m[2][0] = 2.0f * (0.0f + qwy);
  m[2][1] = 2.0f * (qyz - qwx);
  m[2][2] = 1.0f - 2.0f * qyy;
  return m;
}

}  // namespace

WorldBox BoxCollider::world_box() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossy_scale();
  const glm::quat rotation = t.rotation();
  // world_center()'s expression, on world values read once.
  return {t.position() + rotation * (scale * center), glm::mat3_cast(rotation),
          glm::abs(size * scale) * 0.5f};
}

void BoxCollider::measure(WorldShape& shape, Aabb& bounds) const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossy_scale();
  const glm::quat rotation = t.rotation();
  const glm::vec3 offset = scale * center;
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  if (!upright_and_centred(rotation, offset, half)) {
    shape = world_box();
    bounds = bounds_of(std::get<WorldBox>(shape));
    return;
  }
  // The rotation of a zero offset is +0 on every axis; adding it keeps the centre's bits but a -0.
  WorldBox& box =
      shape.emplace<WorldBox>(WorldBox{t.position() + glm::vec3(0.0f), upright_axes(rotation), half});
  // bounds_of's sums, less the terms that are exact +0 (a zero axis component times a finite extent).
  const glm::mat3& m = box.axes;
  const glm::vec3 reach(std::abs(m[0][0]) * half.x + std::abs(m[2][0]) * half.z, half.y,
                        std::abs(m[0][2]) * half.x + std::abs(m[2][2]) * half.z);
  bounds = {box.center - reach, box.center + reach};
}

const ClassInfo& BoxCollider::info() {
  static const ClassInfo ci = ClassBuilder<BoxCollider>("BoxCollider")
                                  .inherit(Collider::info())
                                  .field("size", &BoxCollider::size)
                                  .build();
  return ci;
}

}  // namespace engine
