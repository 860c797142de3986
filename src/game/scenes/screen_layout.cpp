#include "game/scenes/screen_layout.h"

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/screen_blocker.h"

namespace game::screen_layout {

namespace {

using Box = engine::WidgetPlace;

constexpr Box kFill{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Box kCard{0.06f, 0.22f, 0.94f, 0.78f};

engine::WidgetRole role_of(const engine::SceneObject& o) {
  const auto* r = o.get_component<engine::RectTransform>();
  return r ? r->role : engine::WidgetRole::plain;
}

// The cards of a choice (one per race kind on the mode screen) fill the band between the top bar and the
// banner in rows of two, in the order they were made. Worked in doubles, so the usual two rows land on
// round numbers.
Box card_place(const engine::SceneObject& card) {
  std::size_t index = 0, count = 0;
  for (const auto& sibling : card.parent()->children()) {
    if (role_of(*sibling) != engine::WidgetRole::card) continue;
    if (sibling.get() == &card) index = count;
    ++count;
  }
  constexpr double kLeft = 0.04, kRight = 0.96, kTop = 0.88, kBottom = 0.12, kColumnGap = 0.04,
                   kRowGap = 0.02;
  constexpr std::size_t kColumns = 2;
  const std::size_t rows = (count + kColumns - 1) / kColumns;
  const double w = (kRight - kLeft - kColumnGap * (kColumns - 1)) / kColumns;
  const double h = (kTop - kBottom - kRowGap * static_cast<double>(rows - 1)) / static_cast<double>(rows);
  const double x0 = kLeft + static_cast<double>(index % kColumns) * (w + kColumnGap);
  const double y1 = kTop - static_cast<double>(index / kColumns) * (h + kRowGap);
  return {static_cast<float>(x0), static_cast<float>(y1 - h), static_cast<float>(x0 + w),
          static_cast<float>(y1)};
}

// By what a widget is, where its builder gave it no place of its own.
std::optional<Box> by_role(const engine::SceneObject& o) {
  const engine::SceneObject* parent = o.parent();
  switch (role_of(o)) {
    case engine::WidgetRole::card:
      return card_place(o);
    case engine::WidgetRole::caption:
      // A caption fills its button, or its upper half where the button carries more (locks, badges).
      return parent->child_count() > 1 ? Box{0.04f, 0.5f, 0.96f, 0.95f} : kFill;
    case engine::WidgetRole::title:
      return Box{0.05f, 0.82f, 0.95f, 0.95f};
    case engine::WidgetRole::badge:
      return Box{0.6f, 0.0f, 1.0f, 0.35f};
    case engine::WidgetRole::dialog:
      return kCard;
    default:
      return std::nullopt;
  }
}

bool at_default(const engine::RectTransform& r) {
  return r.size_delta == glm::vec2(100.0f) && r.anchor_min == glm::vec2(0.5f) &&
         r.anchor_max == glm::vec2(0.5f) && r.pivot == glm::vec2(0.5f) &&
         glm::vec2(r.transform().local_position()) == glm::vec2(0.0f);
}

void place(engine::RectTransform& r, const Box& b) {
  r.anchor_min = {b.x0, b.y0};
  r.anchor_max = {b.x1, b.y1};
  r.size_delta = glm::vec2(0.0f);
  r.pivot = {b.pivot_x, 0.5f};
  r.set_anchored_position(glm::vec2(0.0f));
}

void arrange(engine::SceneObject& o) {
  std::vector<engine::RectTransform*> open;
  for (const auto& child : o.children())
    if (auto* r = child->get_component<engine::RectTransform>(); r && at_default(*r)) open.push_back(r);
  if (open.empty()) return;
  const auto& rect = *o.get_component<engine::RectTransform>();
  const int n = static_cast<int>(open.size());
  if (rect.child_layout == engine::ChildLayout::grid && rect.grid_columns > 0) {
    const int cols = std::min(rect.grid_columns, n);
    const int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i) {
      const float cw = 1.0f / static_cast<float>(cols), ch = 1.0f / static_cast<float>(rows);
      const float x = static_cast<float>(i % cols) * cw, y = 1.0f - static_cast<float>(i / cols + 1) * ch;
      place(*open[static_cast<std::size_t>(i)],
            {x + cw * 0.06f, y + ch * 0.08f, x + cw * 0.94f, y + ch * 0.92f});
    }
    return;
  }
  // An even column from the top, leaving room for a title.
  const float top = 0.78f, bottom = 0.08f;
  const float step = (top - bottom) / static_cast<float>(std::max(n, 3));
  for (int i = 0; i < n; ++i) {
    const float y1 = top - static_cast<float>(i) * step;
    place(*open[static_cast<std::size_t>(i)], {0.12f, y1 - step * 0.82f, 0.88f, y1});
  }
}

// A widget by its own rules: a root covers the screen; then the place its builder declared, then its
// role; a child of a stack covers it. False when no rule speaks for it (its parent arranges it).
bool place_by_rules(engine::SceneObject& o, engine::RectTransform& r) {
  const engine::SceneObject* parent = o.parent();
  const auto* parent_rect = parent ? parent->get_component<engine::RectTransform>() : nullptr;
  if (!parent_rect) {
    place(r, kFill);
    return true;
  }
  if (r.place) {
    place(r, *r.place);
    return true;
  }
  if (auto b = by_role(o)) {
    place(r, *b);
    return true;
  }
  if (parent_rect->child_layout == engine::ChildLayout::fill) {
    place(r, kFill);
    return true;
  }
  return false;
}

void lay_out(engine::SceneObject& o) {
  for (const auto& child : o.children())
    if (auto* r = child->get_component<engine::RectTransform>(); r && at_default(*r))
      place_by_rules(*child, *r);
  if (o.get_component<engine::RectTransform>()) arrange(o);
  for (const auto& child : o.children()) lay_out(*child);
}

// Rects a builder placed itself keep their place from their anchor: the transform holds the pivot's
// position, so it is set again once the parents have their sizes.
void collect_placed(engine::SceneObject& o, std::vector<std::pair<engine::RectTransform*, glm::vec2>>& out) {
  if (auto* r = o.get_component<engine::RectTransform>(); r && !at_default(*r))
    out.emplace_back(r, r->anchored_position());
  for (const auto& child : o.children()) collect_placed(*child, out);
}

// on_canvas() for every object of a tree, each object's rect looked up once on the way down: a child is on
// the canvas when its parent has a rect and the parent's own parent (if any) has none.
void block_under_overlays(engine::SceneObject& o, bool here_on_canvas, bool parent_has_rect) {
  if (here_on_canvas && is_overlay(o) && !o.get_component<engine::ScreenBlocker>())
    o.add_component<engine::ScreenBlocker>();
  const bool has_rect = o.get_component<engine::RectTransform>() != nullptr;
  const bool children_on_canvas = has_rect && !parent_has_rect;
  for (const auto& child : o.children()) block_under_overlays(*child, children_on_canvas, has_rect);
}

}  // namespace

bool is_overlay(const engine::SceneObject& o) {
  return role_of(o) == engine::WidgetRole::dialog;
}

bool on_canvas(const engine::SceneObject& o) {
  const engine::SceneObject* p = o.parent();
  return p && p->get_component<engine::RectTransform>() &&
         (!p->parent() || !p->parent()->get_component<engine::RectTransform>());
}

void apply(engine::Engine& engine) {
  std::vector<std::pair<engine::RectTransform*, glm::vec2>> placed;
  for (engine::SceneObject* root : engine.roots()) collect_placed(*root, placed);
  for (engine::SceneObject* root : engine.roots()) {
    if (auto* r = root->get_component<engine::RectTransform>(); r && at_default(*r)) place(*r, kFill);
    lay_out(*root);
  }
  for (auto& [rect, position] : placed) rect->set_anchored_position(position);
  for (engine::SceneObject* root : engine.roots()) block_under_overlays(*root, false, false);
}

}  // namespace game::screen_layout
