#include "game/scenes/settings_panel_builder.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "game/audio/sound_button.h"
#include "game/content/texts_content.h"
#include "game/scenes/ui_builder.h"
#include "platform/vehicle/control_scheme_mark.h"

namespace game {

engine::SceneObject& settings_panel_builder::build(UiBuilder& ui, engine::SceneObject& parent,
                                                   engine::Component& controller, const std::string& open_op,
                                                   const Names& names, const SettingsTexts& texts) {
  engine::SceneObject& panel = ui.dialog(names.panel, &parent, false);
  ui.button(names.sound, texts.sound, panel).bind(controller, "Sound");
  ui.button(names.music, texts.music, panel).bind(controller, "Music");
  auto& display = panel.add_component<SoundButton>();
  display.sound_on = &ui.label("SoundOn", texts.sound_on, panel).game_object();
  display.sound_off = &ui.label("SoundOff", texts.sound_off, panel).game_object();
  display.music_on = &ui.label("MusicOn", texts.music_on, panel).game_object();
  display.music_off = &ui.label("MusicOff", texts.music_off, panel).game_object();
  // The chosen control scheme's button is marked.
  const auto scheme_button = [&](const std::string& name, const std::string& caption,
                                 platform::ControlScheme scheme) {
    engine::Button& b = ui.button(name, caption, panel);
    b.bind(controller, "Controls", {engine::Value(static_cast<int>(scheme))});
    b.game_object().add_component<platform::ControlSchemeMark>().scheme = scheme;
  };
  scheme_button("SteeringWheel", texts.steering_wheel, platform::ControlScheme::SteeringWheel);
  scheme_button("TouchButtons", texts.touch_buttons, platform::ControlScheme::TouchButtons);
  scheme_button("Tilt", texts.tilt, platform::ControlScheme::Tilt);
  ui.button(names.close, texts.close, panel).bind(controller, open_op, {engine::Value(false)});
  return panel;
}

}  // namespace game
