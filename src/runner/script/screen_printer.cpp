/*
 * Prints the scene as an indented text tree, followed by the ad banners. Each root is walked depth
 * first: a subtree is printed only if something in it shows, and an object that shows nothing
 * itself still gets a line with its name when a descendant does. The tests for what shows and the
 * code that words each line look at the same components, so a new kind of widget has to be added
 * to both.
 */
#include "runner/script/screen_printer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/value.h"
#include "platform/ads/ad_networks.h"

namespace runner {

namespace {

// A picture on its own (not a button's face, not behind a text): an icon, a thumbnail, a flag.
bool icon(const engine::SceneObject& o) {
  auto* img = o.get_component<engine::Image>();
  return img && img->enabled() && img->sprite && !o.get_component<engine::Button>() &&
         !o.get_component<engine::Text>();
}

std::string coordinates(const engine::SceneObject& o) {
  auto* rect = o.get_component<engine::RectTransform>();
  // Without a RectTransform the local position serves, with its z dropped.
  const glm::vec2 p = rect ? rect->anchored_position() : glm::vec2(o.transform().local_position());
  // Whole pixels, and never "-0".
  const auto px = [](float v) { return static_cast<long>(std::lround(static_cast<double>(v))); };
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%ld, %ld)", px(p.x), px(p.y));
  return buf;
}

bool shows_something(const engine::SceneObject& o) {
  for (const auto& c : o.components()) {
    // Removed components can still be in the list, so they are skipped along with disabled ones.
    if (c->removed() || !c->enabled()) continue;
    if (dynamic_cast<engine::Text*>(c.get()) || dynamic_cast<engine::Button*>(c.get()) ||
        dynamic_cast<engine::InputField*>(c.get()) || dynamic_cast<engine::Slider*>(c.get()))
      return true;
    // A completely filled image counts only as an icon; a plain backdrop without a sprite does not
    // earn its object a line.
    if (auto* img = dynamic_cast<engine::Image*>(c.get()); img && (img->fill_amount() < 1.0f || icon(o)))
      return true;
  }
  return false;
}

bool subtree_shows(const engine::SceneObject& o) {
  // Only the object's own flag is tested, but the walk comes down from the root and stops here, so
  // an inactive parent hides everything below it.
  if (!o.active_self()) return false;
  if (shows_something(o)) return true;
  for (const auto& ch : o.children())
    if (subtree_shows(*ch)) return true;
  return false;
}

std::string fraction(float f) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
  return buf;
}

void describe(const engine::SceneObject& o, int depth, std::ostream& out) {
  if (!subtree_shows(o)) return;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  std::string line = indent;
  auto* button = o.get_component<engine::Button>();
  // A button that cannot be pressed prints as "[Play] (disabled)"; one whose component is switched
  // off loses the brackets and prints as a plain name.
  if (button && button->enabled())
    line += "[" + o.name() + "]" + (button->interactable ? "" : " (disabled)");
  else
    line += o.name();
  // An enabled input field takes precedence, so an object that also has a text prints only the
  // field's content.
  if (auto* field = o.get_component<engine::InputField>(); field && field->enabled())
    line += " input " + engine::Value(field->text()).to_display();
  else if (auto* text = o.get_component<engine::Text>(); text && text->enabled())
    line.append(" ").append(engine::Value(text->text).to_display());
  // A full bar prints no fill. The value is rounded to two digits, so 0.997 still passes this test
  // and reads "fill 1.00".
  if (auto* img = o.get_component<engine::Image>(); img && img->enabled() && img->fill_amount() < 1.0f)
    line += " fill " + fraction(img->fill_amount());
  // The icon test has already established that the image and its sprite exist, so neither pointer
  // is checked again.
  if (icon(o)) line += " image " + o.get_component<engine::Image>()->sprite->name + " at " + coordinates(o);
  if (auto* slider = o.get_component<engine::Slider>(); slider && slider->enabled())
    line += " slider " + fraction(slider->value());
  out << line << "\n";
  for (const auto& ch : o.children()) describe(*ch, depth + 1, out);
}

}  // namespace

void ScreenPrinter::print(engine::Engine& engine, std::ostream& out) {
  out << "screen of scene \"" << engine.active_scene_name() << "\"\n";
  // Depth 1 sets the roots two spaces in, below the header line and level with the banners.
  for (engine::SceneObject* root : engine.roots())
    if (!root->marked_for_destruction()) describe(*root, 1, out);
  print_banners(engine, out);
}

// The banners on the screen: they are the networks' views, not objects of the scene.
void ScreenPrinter::print_banners(engine::Engine& engine, std::ostream& out) {
  platform::AdNetworks* networks = platform::AdNetworks::instance;
  // The instance is shared by the whole process and may belong to another engine, whose banners
  // must not appear on this screen.
  if (!networks || &networks->game_object().engine() != &engine) return;
  for (const auto& banner : networks->primary().banners()) {
    if (!banner->visible()) continue;
    out << "  banner " << banner->size().width << "x" << banner->size().height << " at "
        << enum_info(platform::AdPosition{}).name_of(static_cast<std::int64_t>(banner->position())) << "\n";
  }
  if (networks->secondary().banner_visible()) out << "  banner of the second network at Bottom\n";
}

}  // namespace runner
