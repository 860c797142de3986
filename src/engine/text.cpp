/*
 * Parses a label's colour from a string and exposes its text and colour as operations and readable
 * fields.
 */
#include "engine/text.h"

#include "engine/engine.h"

namespace engine {

void Text::set_color(std::string hex) {
  if (auto c = Color::parse(hex)) {
    color = *c;
    return;
  }
  // Reached only when parsing fails; the object's path in the message tells which label got the
  // bad string.
  engine().log().error("Text on " + game_object().path() + ": \"" + hex + "\" is not a colour");
}

const ClassInfo& Text::info() {
  static const ClassInfo ci = ClassBuilder<Text>("Text")
                                  .op("text", &Text::set_text)
                                  .op("color", &Text::set_color)
                                  .field("text", &Text::text)
                                  .field("color", &Text::color)
                                  .build();
  return ci;
}

}  // namespace engine
