#pragma once
// The layout rectangle of a UI object, in the xy plane of its transform. The object's transform holds
// the pivot's place: anchored_position is that place measured from the anchor point in the parent's
// rectangle, so setting it moves the object. A root has no parent rectangle: its anchor point is the
// origin and stretched anchors span the screen.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/component.h"
#include "engine/widget_place.h"
#include "engine/widget_role.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 size_delta{100.0f, 100.0f};  // the size, plus the anchors' span of the parent rectangle
  glm::vec2 anchor_min{0.5f, 0.5f};      // fractions of the parent rectangle, (0,0) bottom left
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle that sits at the transform's position
  // Declared by the builder that made the widget, read by the layout pass and the painters.
  WidgetRole role = WidgetRole::plain;
  std::optional<WidgetPlace> place;  // none: its role or its parent's layout places it
  ChildLayout child_layout = ChildLayout::column;
  int grid_columns = 0;  // for ChildLayout::grid

  glm::vec2 anchored_position() const;
  void set_anchored_position(const glm::vec2& p);
  // The anchor point that anchored_position is measured from, in the parent's local space, for a parent
  // rectangle `parent` of size `parent_size` (its size()) already known.
  glm::vec2 anchor_reference_in(const RectTransform& parent, glm::vec2 parent_size) const {
    // With split anchors the reference slides between them as the pivot does.
    const glm::vec2 anchor = glm::mix(anchor_min, anchor_max, pivot);
    return (anchor - parent.pivot) * parent_size;
  }

  glm::vec2 size() const {
    const glm::vec2 span = anchor_max - anchor_min;
    return span == glm::vec2(0.0f) ? size_delta : stretched_size(span);
  }
  // Bottom left, top left, top right, bottom right, in world space.
  std::array<glm::vec3, 4> world_corners() const;
  // Whether a world point, dropped onto the rectangle's plane, falls inside it (edges included).
  bool contains(const glm::vec3& world_point) const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  glm::vec2 stretched_size(glm::vec2 span) const { return size_delta + span * parent_size(); }
  const RectTransform* parent_rect() const;
  glm::vec2 parent_size() const;
  // The anchor point, in the parent's local space.
  glm::vec2 anchor_reference() const;

  // The parent's rectangle, looked up again only after the tree changed: icons and widgets that move
  // every frame ask for it several times each.
  mutable const RectTransform* parent_rect_ = nullptr;
  mutable std::uint64_t parent_version_ = 0;
  mutable bool parent_known_ = false;
};

}  // namespace engine
