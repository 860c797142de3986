#pragma once
// What a widget is, as the builder that made it says: the layout, tap blocking and the painters read
// this, never the widget's name, so a renamed widget keeps its behaviour.
#include <cstdint>

namespace engine {

enum class WidgetRole : std::uint8_t {
  plain,    // nothing of its own: placed by its parent's arrangement or by a rule for its place
  dialog,   // a panel over the screen: takes every tap outside its own controls, drawn as a card
  title,    // a panel's heading, drawn bold at its top
  gauge,    // a fill bar that speaks for itself (a HUD gauge, a progress bar)
  stat,     // a fill bar captioned with what it measures (its name)
  badge,    // the mark on a chosen picture
  card,     // a choice drawn as a card with its parts placed on it (a mode card)
  caption,  // a button's caption: fills its button, or the upper half of one that carries more
};

}  // namespace engine
