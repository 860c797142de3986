/*
 * Builds the settings panel for whichever controller is passed in, binding the buttons to that
 * controller's operations by name. The panel also carries a SoundButton that holds the on and off
 * labels, and each control scheme button carries its own mark, so the display is kept apart from
 * the controller.
 */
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
                                                   const Names& names, const SettingsTexts& texts,
                                                   const engine::WidgetPlace& place) {
  engine::SceneObject& panel = UiBuilder::at(ui.dialog(names.panel, &parent, false), place);
  // Each switch with its state beside it, the control schemes in a row, closing at the bottom.
  constexpr engine::WidgetPlace kSound{0.06f, 0.78f, 0.46f, 0.93f},
      kSoundState{0.52f, 0.78f, 0.94f, 0.93f, 0.0f};
  // The fifth number of a state place is the pivot's x: 0 puts the pivot on the left edge, next to
  // the switch, whatever the label's width.
  constexpr engine::WidgetPlace kMusic{0.06f, 0.58f, 0.46f, 0.73f},
      kMusicState{0.52f, 0.58f, 0.94f, 0.73f, 0.0f};
  UiBuilder::at(ui.button(names.sound, texts.sound, panel), kSound).bind(controller, "Sound");
  UiBuilder::at(ui.button(names.music, texts.music, panel), kMusic).bind(controller, "Music");
  auto& display = panel.add_component<SoundButton>();
  // The on and off labels of a switch share one place, so they would overlap if both were shown.
  display.sound_on = &UiBuilder::at(ui.label("SoundOn", texts.sound_on, panel).game_object(), kSoundState);
  display.sound_off = &UiBuilder::at(ui.label("SoundOff", texts.sound_off, panel).game_object(), kSoundState);
  display.music_on = &UiBuilder::at(ui.label("MusicOn", texts.music_on, panel).game_object(), kMusicState);
  display.music_off = &UiBuilder::at(ui.label("MusicOff", texts.music_off, panel).game_object(), kMusicState);
  // The chosen control scheme's button is marked.
  const auto scheme_button = [&](const std::string& name, const std::string& caption,
                                 platform::ControlScheme scheme, float x0, float x1) {
    engine::Button& b = UiBuilder::at(ui.button(name, caption, panel), {x0, 0.3f, x1, 0.48f});
    // The scheme travels as its number, so the enum's values must stay 0, 1 and 2 as the
    // controller expects. The mark below gets the same scheme, which keeps the marked button and
    // the chosen one in step.
    b.bind(controller, "Controls", {engine::Value(static_cast<int>(scheme))});
    b.game_object().add_component<platform::ControlSchemeMark>().scheme = scheme;
  };
  scheme_button("SteeringWheel", texts.steering_wheel, platform::ControlScheme::SteeringWheel, 0.03f, 0.34f);
  scheme_button("TouchButtons", texts.touch_buttons, platform::ControlScheme::TouchButtons, 0.35f, 0.65f);
  scheme_button("Tilt", texts.tilt, platform::ControlScheme::Tilt, 0.66f, 0.97f);
  UiBuilder::at(ui.button(names.close, texts.close, panel), {0.25f, 0.05f, 0.75f, 0.2f})
      .bind(controller, open_op, {engine::Value(false)});
  return panel;
}

}  // namespace game
