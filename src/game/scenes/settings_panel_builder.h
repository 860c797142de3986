#pragma once
// The settings panel that the menu and the race both show: sound and music toggles with their on/off
// display, the three control schemes, and a close button. Each scene keeps its own object names (its
// scripts address them), its own texts and its own controller.
#include <string>

#include "engine/widget_place.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class UiBuilder;
struct SettingsTexts;

namespace settings_panel_builder {

struct Names {
  std::string panel;
  std::string sound;  // the toggles and the close button; the rest are named alike in every scene
  std::string music;
  std::string close;
};

// A hidden panel under `parent`, at `place` in it. `controller` has the operations "Sound", "Music" and
// "Controls" (scheme 0, 1, 2); the close button calls `open_op` with false.
engine::SceneObject& build(UiBuilder& ui, engine::SceneObject& parent, engine::Component& controller,
                           const std::string& open_op, const Names& names, const SettingsTexts& texts,
                           const engine::WidgetPlace& place);

}  // namespace settings_panel_builder

}  // namespace game
