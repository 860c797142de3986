#include "game/scenes/screen_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen_blocker.h"

namespace game::screen_layout {

namespace {

// A rectangle as fractions of the parent's: left, bottom, right, top. Pivot x 0 or 1 aligns a text to
// that side.
struct Box {
  float x0, y0, x1, y1;
  float pivot_x = 0.5f;
};

struct Rule {
  std::string_view path;  // matches an object whose path ends with it, at a '/' boundary
  Box box;
};

constexpr Box kFill{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Box kCard{0.06f, 0.22f, 0.94f, 0.78f};

// The ads a phone shows over the canvas, as fractions of the shortest column (9:16, 640 points high):
// the adaptive banner along the bottom is at most 65 points high, the big banner of the race's panels
// 250 points from the bottom-left corner. Whatever a player must press stays clear of them.
constexpr float kAboveBanner = 0.11f;
constexpr float kAboveBigBanner = 0.42f;
// A panel shown with the big banner sits in the band above it.
constexpr Box kOverBigBanner{0.04f, kAboveBigBanner, 0.96f, 0.96f};
// A full-height menu panel stops above the bottom banner.
constexpr Box kTallPanel{0.03f, kAboveBanner, 0.97f, 0.97f};

// Top bar of every menu screen: back on the left, coins on the right.
constexpr Box kBack{0.02f, 0.915f, 0.24f, 0.985f};
constexpr Box kCoins{0.62f, 0.92f, 0.96f, 0.98f, 1.0f};

const Rule kRules[] = {
    // --- menu: main screen ---
    {"MainMenu/Title", {0.05f, 0.86f, 0.95f, 0.95f}},
    {"MainMenu/PlayerBadge", {0.03f, 0.77f, 0.55f, 0.85f}},
    {"PlayerBadge/Portrait", {0.0f, 0.0f, 0.3f, 1.0f}},
    {"PlayerBadge/PlayerName", {0.33f, 0.5f, 1.0f, 1.0f, 0.0f}},
    {"PlayerBadge/Flag", {0.33f, 0.05f, 0.55f, 0.45f}},
    {"MainMenu/Coins", {0.6f, 0.78f, 0.96f, 0.84f, 1.0f}},
    {"MainMenu/Play", {0.25f, 0.23f, 0.75f, 0.32f}},
    {"MainMenu/SettingsButton", {0.02f, 0.13f, 0.2f, 0.19f}},
    {"MainMenu/Share", {0.22f, 0.13f, 0.4f, 0.19f}},
    {"MainMenu/StorePage", {0.42f, 0.13f, 0.6f, 0.19f}},
    {"MainMenu/PrivacyPolicy", {0.62f, 0.13f, 0.8f, 0.19f}},
    {"MainMenu/ExitButton", {0.82f, 0.13f, 0.98f, 0.19f}},
    {"MainMenu/WheelButton", {0.66f, 0.34f, 0.96f, 0.42f}},
    {"WheelButton/Due", {0.0f, -0.45f, 1.0f, -0.05f}},
    {"ExitPanel/Question", {0.06f, 0.52f, 0.94f, 0.9f}},
    {"ExitPanel/Yes", {0.06f, 0.1f, 0.47f, 0.38f}},
    {"ExitPanel/No", {0.53f, 0.1f, 0.94f, 0.38f}},

    // --- menu: car selection ---
    {"CarSelection/BackButton", kBack},
    {"CarSelection/Coins", kCoins},
    {"CarSelection/Stats", {0.06f, 0.78f, 0.6f, 0.9f}},
    {"Stats/Speed", {0.0f, 0.7f, 1.0f, 0.95f}},
    {"Stats/Brake", {0.0f, 0.38f, 1.0f, 0.63f}},
    {"Stats/Torque", {0.0f, 0.05f, 1.0f, 0.3f}},
    {"CarSelection/PriceTag", {0.62f, 0.8f, 0.96f, 0.88f}},
    {"CarSelection/PrevCar", {0.02f, 0.55f, 0.14f, 0.62f}},
    {"CarSelection/NextCar", {0.86f, 0.55f, 0.98f, 0.62f}},
    // Three cars a row, so their names read on a phone.
    {"CarSelection/Thumbnails", {0.02f, 0.23f, 0.98f, 0.45f}},
    {"Thumbnails/ScrollBar", {0.1f, -0.12f, 0.9f, -0.04f}},
    // A car for sale can be bought or unlocked with a video: the two sit side by side.
    {"CarSelection/Buy", {0.04f, 0.12f, 0.48f, 0.21f}},
    {"CarSelection/UnlockWithAd", {0.52f, 0.12f, 0.96f, 0.21f}},
    {"CarSelection/NotEnoughCoins", {0.1f, 0.46f, 0.9f, 0.53f}},
    {"PriceTag/Price", {0.05f, 0.1f, 0.95f, 0.9f}},
    {"CarSelection/RaceButtons", {0.04f, 0.12f, 0.96f, 0.22f}},
    {"RaceButtons/Continue", {0.52f, 0.0f, 1.0f, 1.0f}},
    {"RaceButtons/QuickRace", {0.0f, 0.0f, 0.48f, 1.0f}},

    // --- menu: modes, difficulty, levels ---
    {"ModeSelection/BackButton", kBack},
    {"ModeSelection/Coins", kCoins},
    {"Card/Title", {0.05f, 0.84f, 0.95f, 0.97f}},
    {"Card/Thumbnail", {0.08f, 0.3f, 0.92f, 0.82f}},
    {"Card/Progress", {0.08f, 0.17f, 0.7f, 0.25f}},
    {"Card/Percentage", {0.72f, 0.15f, 0.95f, 0.27f}},
    {"Card/Locked", {0.08f, 0.45f, 0.92f, 0.65f}},
    {"Card/UnlockWithAd", {0.08f, 0.02f, 0.92f, 0.13f}},
    {"Card/ModeCover", {0.0f, 0.15f, 1.0f, 1.0f}},
    {"ModeCover/Text", {0.06f, 0.3f, 0.94f, 0.7f}},
    {"Difficulty/BackButton", kBack},
    {"Difficulty/Coins", kCoins},
    {"Difficulty/Easy", {0.2f, 0.6f, 0.8f, 0.7f}},
    {"Difficulty/Medium", {0.2f, 0.45f, 0.8f, 0.55f}},
    {"Difficulty/Hard", {0.2f, 0.3f, 0.8f, 0.4f}},
    {"LevelGrid/BackButton", kBack},
    {"LevelGrid/Coins", kCoins},
    // The offer to unlock a level by video takes the whole lock badge.
    {"Locked/UnlockWithAd", kFill},

    // --- menu: profile and reward wheel ---
    {"Canvas/AvatarPanel", kTallPanel},
    {"AvatarPanel/Title", {0.05f, 0.9f, 0.95f, 0.98f}},
    {"AvatarPanel/Preview", {0.3f, 0.74f, 0.7f, 0.89f}},
    {"Preview/Portrait", {0.0f, 0.0f, 0.5f, 1.0f}},
    {"Preview/Flag", {0.55f, 0.2f, 1.0f, 0.8f}},
    {"AvatarPanel/Portraits", {0.03f, 0.56f, 0.97f, 0.7f}},
    {"AvatarPanel/Flags", {0.03f, 0.43f, 0.97f, 0.53f}},
    {"AvatarPanel/Greetings", {0.3f, 0.3f, 0.7f, 0.4f}},
    {"AvatarPanel/NameField", {0.1f, 0.2f, 0.9f, 0.27f}},
    {"AvatarPanel/Progress", {0.1f, 0.14f, 0.7f, 0.17f}},
    {"AvatarPanel/Rank", {0.72f, 0.13f, 0.97f, 0.18f}},
    {"AvatarPanel/Continue", {0.25f, 0.02f, 0.75f, 0.1f}},
    {"Canvas/SpinerPanel", kTallPanel},
    {"SpinerPanel/Title", {0.05f, 0.9f, 0.95f, 0.98f}},
    {"SpinerPanel/Wheel", {0.08f, 0.3f, 0.92f, 0.85f}},
    {"SpinerPanel/Pointer", {0.45f, 0.82f, 0.55f, 0.89f}},
    {"SpinerPanel/TimeText", {0.1f, 0.22f, 0.9f, 0.28f}},
    {"SpinerPanel/SpinButton", {0.25f, 0.12f, 0.75f, 0.2f}},
    {"SpinerPanel/Hand", {0.25f, 0.2f, 0.75f, 0.23f}},
    {"SpinerPanel/WatchToSpin", {0.15f, 0.12f, 0.85f, 0.2f}},
    {"SpinerPanel/BackButton", {0.3f, 0.02f, 0.7f, 0.09f}},
    {"SpinerPanel/CongratsPanel", {0.08f, 0.3f, 0.92f, 0.7f}},
    {"CongratsPanel/Title", {0.05f, 0.7f, 0.95f, 0.92f}},
    {"CongratsPanel/CoinsText", {0.05f, 0.4f, 0.95f, 0.65f}},
    {"CongratsPanel/CloseButton", {0.25f, 0.08f, 0.75f, 0.3f}},
};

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

// By what a widget is, and the common parts of panels by name wherever they sit.
std::optional<Box> by_role(const engine::SceneObject& o) {
  const std::string& n = o.name();
  const engine::SceneObject* parent = o.parent();
  const engine::WidgetRole role = role_of(o);
  const bool in_button = parent && parent->get_component<engine::Button>();
  if (role == engine::WidgetRole::card && parent) return card_place(o);
  // A caption fills its button, or its upper half where the button carries more (locks, badges).
  if (role == engine::WidgetRole::caption && in_button)
    return parent->child_count() > 1 ? Box{0.04f, 0.5f, 0.96f, 0.95f} : kFill;
  if (n == "Label" || n == "Text" || n == "Question") return Box{0.05f, 0.45f, 0.95f, 0.7f};
  if (role == engine::WidgetRole::title) return Box{0.05f, 0.82f, 0.95f, 0.95f};
  if (role == engine::WidgetRole::badge) return Box{0.6f, 0.0f, 1.0f, 0.35f};
  if (parent && parent->name() == "Greetings") return kFill;
  // The level grids of the four kinds share one place; one shows at a time.
  if (parent && parent->name() == "LevelGrid" && n.ends_with("Levels"))
    return Box{0.05f, kAboveBanner, 0.95f, 0.88f};
  if (n == "Chosen") return Box{0.05f, 0.67f, 0.95f, 0.98f};
  if (n == "ForSale") return Box{0.05f, 0.36f, 0.95f, 0.66f};
  if (n == "Frame") return Box{0.08f, 0.35f, 0.92f, 0.95f};
  if (n == "Name") return Box{0.0f, 0.0f, 1.0f, 0.36f};
  if (n == "Locked" && parent && parent->get_component<engine::Button>())
    return Box{0.05f, 0.05f, 0.95f, 0.5f};
  if (n == "Starting" || n == "Glow" || n == "Loading") return Box{0.0f, 0.0f, 1.0f, 0.3f};
  if (role == engine::WidgetRole::dialog) return kCard;
  return std::nullopt;
}

bool at_default(const engine::RectTransform& r) {
  return r.size_delta == glm::vec2(100.0f) && r.anchor_min == glm::vec2(0.5f) &&
         r.anchor_max == glm::vec2(0.5f) && r.pivot == glm::vec2(0.5f) &&
         glm::vec2(r.transform().local_position()) == glm::vec2(0.0f);
}

bool path_ends_with(const std::string& path, std::string_view suffix) {
  if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

std::optional<Box> by_path(const engine::SceneObject& o) {
  const std::string path = o.path();
  for (const Rule& r : kRules)
    if (path_ends_with(path, r.path)) return r.box;
  // Mode cards by their kind's suffix, level buttons in their grid.
  const engine::SceneObject* parent = o.parent();
  if (parent && role_of(*parent) == engine::WidgetRole::card) {
    const std::string card_rule = "Card/" + o.name();
    for (const Rule& r : kRules)
      if (r.path == card_rule) return r.box;
  }
  return std::nullopt;
}

void place(engine::RectTransform& r, const Box& b) {
  r.anchor_min = {b.x0, b.y0};
  r.anchor_max = {b.x1, b.y1};
  r.size_delta = glm::vec2(0.0f);
  r.pivot = {b.pivot_x, 0.5f};
  r.set_anchored_position(glm::vec2(0.0f));
}

// Containers whose children are a row or a grid of equal cells (thumbnails, pictures, level buttons).
std::optional<int> grid_columns(const engine::SceneObject& o) {
  if (const auto* r = o.get_component<engine::RectTransform>();
      r && r->child_layout == engine::ChildLayout::grid)
    return r->grid_columns;
  const std::string& n = o.name();
  if (n == "Thumbnails") return 3;
  if (n == "Portraits" || n == "Buttons") return 6;
  if (n == "Flags") return 8;
  if (n.ends_with("Levels") && o.parent() && o.parent()->name() == "LevelGrid") return 2;
  return std::nullopt;
}

void arrange(engine::SceneObject& o) {
  std::vector<engine::RectTransform*> open;
  for (const auto& child : o.children())
    if (auto* r = child->get_component<engine::RectTransform>();
        r && at_default(*r) && child->name() != "ScrollBar")
      open.push_back(r);
  if (open.empty()) return;
  const std::optional<int> columns = grid_columns(o);
  const int n = static_cast<int>(open.size());
  if (columns) {
    const int cols = std::min(*columns, n);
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

// A widget by its own rules: a canvas covers the screen; then the path table, then its name; a screen
// fills its canvas. False when no rule speaks for it (its parent arranges it).
bool place_by_rules(engine::SceneObject& o, engine::RectTransform& r) {
  const engine::SceneObject* parent = o.parent();
  if (!parent || !parent->get_component<engine::RectTransform>()) {
    place(r, kFill);
    return true;
  }
  if (r.place) {
    place(r, Box{r.place->x0, r.place->y0, r.place->x1, r.place->y1, r.place->pivot_x});
    return true;
  }
  if (auto b = by_path(o)) {
    place(r, *b);
    return true;
  }
  if (auto b = by_role(o)) {
    place(r, *b);
    return true;
  }
  if (parent->get_component<engine::RectTransform>()->child_layout == engine::ChildLayout::fill ||
      parent->name() == "Canvas" || parent->name() == "LevelSelection") {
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

void block_under_overlays(engine::SceneObject& o) {
  if (on_canvas(o) && is_overlay(o) && !o.get_component<engine::ScreenBlocker>())
    o.add_component<engine::ScreenBlocker>();
  for (const auto& child : o.children()) block_under_overlays(*child);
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
  for (engine::SceneObject* root : engine.roots()) block_under_overlays(*root);
}

}  // namespace game::screen_layout
