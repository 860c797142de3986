/*
 * Changes what a UI picture shows and exposes it by name through a class description, built on the
 * first call to info() and shared by all images.
 */
#include "engine/image.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

namespace {
// Inspection takes typed getters only; this carries a ready Value (a name or none) through.
struct Shown {
  Value value;
  Value to_value() const { return value; }
};
}  // namespace

void Image::set_fill_amount(float amount) {
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::set_sprite(std::string name) {
  Resources& res = engine().resources();
  // A name may be stored as a pointer to a sprite or as a sprite itself; the pointer form is tried
  // first and wins.
  if (const Sprite* const* p = res.load<const Sprite*>(name)) {
    sprite = *p;
  } else if (const Sprite* s = res.load<Sprite>(name)) {
    sprite = s;
  } else {
    sprite = nullptr;
    engine().log().error("Image on " + game_object().path() + ": no sprite named \"" + name + "\"");
  }
}

const ClassInfo& Image::info() {
  static const ClassInfo ci =
      ClassBuilder<Image>("Image")
          .op("sprite", &Image::set_sprite)
          .op("fill_amount", &Image::set_fill_amount)
          .field("enabled", [](const Image& i) { return i.enabled(); })
          .field("sprite", [](const Image& i) { return Shown{i.sprite ? Value(i.sprite->name) : Value()}; })
          .field("color", &Image::color)
          .field("fill_amount", [](const Image& i) { return i.fill_amount(); })
          .field("raycast_target", &Image::raycast_target)
          .build();
  return ci;
}

}  // namespace engine
