/*
 * Converts between an object's local position and its position relative to an anchor point in the
 * parent's rectangle, and tests points against the rectangle. Sizes and anchors both go through
 * parent_rect(), which caches the parent lookup; without a parent rectangle, the screen column
 * supplies the size and the origin the anchor point.
 */
#include "engine/rect_transform.h"

#include "engine/engine.h"

namespace engine {

namespace {
std::array<float, 2> pair(const glm::vec2& v) {
  return {v.x, v.y};
}
}  // namespace

const RectTransform* RectTransform::parent_rect() const {
  const std::uint64_t version = game_object().engine().structure_version();
  // A null result is cached as well, so the flag, not the pointer, tells whether the lookup was
  // made.
  if (!parent_known_ || parent_version_ != version) {
    SceneObject* parent = game_object().parent();
    parent_rect_ = parent ? parent->get_component<RectTransform>() : nullptr;
    parent_version_ = version;
    parent_known_ = true;
  }
  return parent_rect_;
}

glm::vec2 RectTransform::parent_size() const {
  if (const RectTransform* p = parent_rect()) return p->size();
  // A canvas covers the screen's phone column.
  return game_object().engine().screen().column().size;
}

glm::vec2 RectTransform::anchor_reference() const {
  const RectTransform* p = parent_rect();
  if (!p) return glm::vec2(0.0f);
  return anchor_reference_in(*p, p->size());
}

glm::vec2 RectTransform::anchored_position() const {
  // With both anchors at (0, 0) and a 200 by 100 parent whose pivot is (0.5, 0.5), the reference
  // is (-100, -50); a local position of (-90, -50) then reads as (10, 0).
  return glm::vec2(game_object().transform().local_position()) - anchor_reference();
}

void RectTransform::set_anchored_position(const glm::vec2& p) {
  Transform& t = game_object().transform();
  const glm::vec2 xy = p + anchor_reference();
  t.set_local_position({xy.x, xy.y, t.local_position().z});
}

std::array<glm::vec3, 4> RectTransform::world_corners() const {
  const glm::vec2 s = size();
  // The local origin is the pivot: size (100, 40) with pivot (0.5, 0) spans x -50 to 50 and y 0 to
  // 40.
  const glm::vec2 lo = -pivot * s;
  const glm::vec2 hi = lo + s;
  const Transform& t = transform();
  return {t.transform_point({lo.x, lo.y, 0.0f}), t.transform_point({lo.x, hi.y, 0.0f}),
          t.transform_point({hi.x, hi.y, 0.0f}), t.transform_point({hi.x, lo.y, 0.0f})};
}

bool RectTransform::contains(const glm::vec3& world_point) const {
  const glm::vec3 local = transform().inverse_transform_point(world_point);
  const glm::vec2 s = size();
  const glm::vec2 lo = -pivot * s;
  const glm::vec2 hi = lo + s;
  // Tolerance in local units, so that rounding in the inverse transform doesn't push a point on
  // the edge outside.
  constexpr float slop = 1e-4f;
  return local.x >= lo.x - slop && local.x <= hi.x + slop && local.y >= lo.y - slop && local.y <= hi.y + slop;
}

const ClassInfo& RectTransform::info() {
  static const ClassInfo ci =
      ClassBuilder<RectTransform>("RectTransform")
          .field("anchored_position", [](const RectTransform& r) { return pair(r.anchored_position()); })
          .field("size_delta", [](const RectTransform& r) { return pair(r.size_delta); })
          .field("anchor_min", [](const RectTransform& r) { return pair(r.anchor_min); })
          .field("anchor_max", [](const RectTransform& r) { return pair(r.anchor_max); })
          .field("pivot", [](const RectTransform& r) { return pair(r.pivot); })
          .field("size", [](const RectTransform& r) { return pair(r.size()); })
          .build();
  return ci;
}

}  // namespace engine
