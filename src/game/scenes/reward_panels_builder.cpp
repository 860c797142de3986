#include "game/scenes/reward_panels_builder.h"

#include <memory>
#include <string>

#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "game/content/content.h"
#include "game/content/menu_content.h"
#include "game/content/profile_content.h"
#include "game/content/wheel_content.h"
#include "game/frontend/avatar.h"
#include "game/rewards/spin_wheel_manager.h"
#include "game/rewards/spintimer.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/rate_us_prompt.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Value;

const WheelContent& wheel_content(const Content& c) {
  return c.wheel();
}
const ProfileContent& profile_content(const Content& c) {
  return c.profile();
}

engine::AudioSource& quiet_source(SceneObject& o, const engine::AudioClip* clip) {
  auto& source = o.add_component<engine::AudioSource>();
  source.clip = clip;
  source.play_on_awake = false;
  return source;
}

engine::Button& picture_button(UiBuilder& ui, const engine::Sprite* sprite, SceneObject& row) {
  engine::Button& b = ui.button(sprite->name, "", row);
  b.game_object().get_component<engine::Image>()->sprite = sprite;
  return b;
}

}  // namespace

Avatar& reward_panels_builder::build_avatar_panel(engine::Engine& engine, SceneObject& avatar_panel,
                                                  const Content& content) {
  const ProfileContent& profile = profile_content(content);
  const MenuContent& badge = content.menu();
  const RewardPanelTexts& t = content.texts().reward_panels();
  UiBuilder ui(engine);
  auto& avatar = avatar_panel.add_component<Avatar>();
  avatar.default_name = profile.default_name();
  avatar.charctersImg = badge.portraits();
  avatar.flagsprit = badge.flags();
  avatar.countrygreetings = profile.greeting_sounds();
  avatar.cntrygreetings = &quiet_source(avatar_panel, nullptr);

  SceneObject& preview = ui.panel("Preview", &avatar_panel);
  avatar.CharctImg = &ui.panel("Portrait", &preview).add_component<engine::Image>();
  avatar.flagimage = &ui.panel("Flag", &preview).add_component<engine::Image>();

  // The ticks start on the first entries, the choices a fresh save reads.
  SceneObject& portraits = ui.panel("Portraits", &avatar_panel);
  for (std::size_t i = 0; i < badge.portraits().size(); ++i) {
    engine::Button& b = picture_button(ui, badge.portraits()[i], portraits);
    b.bind(avatar, "GetCharct", {Value(static_cast<int>(i))});
    avatar.CharacterImg.push_back(&b);
  }
  avatar.tickcharct = &ui.label("Tick", t.chosen, avatar.CharacterImg.front()->game_object()).game_object();
  UiBuilder::declare(*avatar.tickcharct, engine::WidgetRole::badge);

  SceneObject& flags = ui.panel("Flags", &avatar_panel);
  for (std::size_t i = 0; i < badge.flags().size(); ++i) {
    engine::Button& b = picture_button(ui, badge.flags()[i], flags);
    b.bind(avatar, "GetFlag", {Value(static_cast<int>(i))});
    avatar.flagimages.push_back(&b);
  }
  avatar.tickflag = &ui.label("Tick", t.chosen, avatar.flagimages.front()->game_object()).game_object();
  UiBuilder::declare(*avatar.tickflag, engine::WidgetRole::badge);

  SceneObject& greetings = ui.panel("Greetings", &avatar_panel);
  for (std::size_t i = 0; i < profile.greeting_pictures().size(); ++i) {
    const engine::Sprite* picture = profile.greeting_pictures()[i];
    auto& image = ui.panel(picture->name, &greetings, i == 0).add_component<engine::Image>(picture);
    avatar.greetings.push_back(&image);
  }

  auto& field = ui.panel("NameField", &avatar_panel).add_component<engine::InputField>();
  field.add_listener([&avatar](const std::string&) { avatar.CheckState(); });
  avatar.InputField = &field;
  engine::Button& confirm = ui.button("Continue", t.continue_, avatar_panel, false);
  confirm.bind(avatar, "ContinueAvatar");
  avatar.ContinueBtn = &confirm.game_object();

  avatar.slider = &ui.panel("Progress", &avatar_panel).add_component<engine::Slider>();
  avatar.rank = &ui.label("Rank", t.rank, avatar_panel);
  return avatar;
}

reward_panels_builder::SpinnerPanel reward_panels_builder::build_spinner_panel(engine::Engine& engine,
                                                                               SceneObject& spinner_panel,
                                                                               const Content& content) {
  const WheelContent& data = wheel_content(content);
  const RewardPanelTexts& t = content.texts().reward_panels();
  UiBuilder ui(engine);
  auto& timer = spinner_panel.add_component<spintimer>();
  auto& wheel = spinner_panel.add_component<SpinWheelManager>();
  auto& music = spinner_panel.add_component<engine::AudioSource>();
  music.clip = data.music();
  music.loop = true;
  timer.audioSource = &music;

  SceneObject& disc = ui.panel("Wheel", &spinner_panel);
  wheel.wheel = &disc;
  wheel.items = data.items();
  for (std::size_t i = 0; i < data.items().size(); ++i) {
    const SpinItem& item = data.items()[i];
    engine::Text& text = ui.label("Slice " + std::to_string(i + 1), item.text, disc);
    auto& icon = text.game_object().add_component<engine::Image>(item.icon);
    icon.color = item.color;
  }
  wheel.handle = &ui.panel("Pointer", &spinner_panel);
  SceneObject& sounds = ui.panel("WheelSounds", &spinner_panel);
  wheel.beepAudio = &quiet_source(sounds, data.tick());
  wheel.winAudio = &quiet_source(sounds, data.win());
  auto& celebration = ui.panel("Celebration", &spinner_panel).add_component<engine::ParticleSystem>();
  celebration.play_on_awake = false;
  wheel.happyParticle = &celebration;

  timer.timeText = &ui.label("TimeText", "", spinner_panel);
  engine::Button& spin = ui.button("SpinButton", t.spin, spinner_panel);
  spin.bind(wheel, "OnSpinButtonClick");
  wheel.startButton = &spin;
  timer.spinButton = &spin.game_object();
  timer.arrow = &ui.label("Hand", t.tap_to_spin, spinner_panel, false).game_object();
  SceneObject& watch = ui.button("WatchToSpin", t.watch_to_spin, spinner_panel, false).game_object();
  timer.watchadforspin = &watch;
  engine::Button& back = ui.button("BackButton", t.back, spinner_panel);
  back.bind(timer, "backon");
  timer.backbutton = &back;

  SceneObject& result = ui.dialog("CongratsPanel", &spinner_panel, false);
  timer.congratspanel = &result;
  ui.title(t.congratulations, result);
  SceneObject& confetti = ui.panel("Confetti", &result, false);
  confetti.add_component<engine::ParticleSystem>();
  timer.confetti = &confetti;
  timer.coinstext = &ui.label("CoinsText", "", result);
  engine::Button& close = ui.button("CloseButton", t.ok, result);
  close.bind(timer, "soundmainmenu");
  // The panel shows the confetti only for a prize, so closing takes both away for the next result.
  close.add_listener([&result, &confetti] {
    confetti.set_active(false);
    result.set_active(false);
  });
  return {timer, wheel, watch};
}

RateUsPrompt& reward_panels_builder::build_rate_us(engine::Engine& engine, SceneObject& parent,
                                                   const Content& content) {
  const RewardPanelTexts& t = content.texts().reward_panels();
  UiBuilder ui(engine);
  auto& prompt = parent.add_component<RateUsPrompt>();
  SceneObject& panel = UiBuilder::at(ui.dialog("RateUs", &parent, false), {0.03f, 0.2f, 0.97f, 0.57f});
  prompt.Rateus = &panel;
  constexpr engine::WidgetPlace kAbove{0.05f, 0.55f, 0.95f, 0.94f};
  UiBuilder::at(ui.label("Question", t.rate_question, panel), kAbove);
  SceneObject& buttons =
      UiBuilder::grid(UiBuilder::at(ui.panel("Buttons", &panel), {0.03f, 0.06f, 0.97f, 0.5f}), 6);
  prompt.Buttons = &buttons;
  ui.button("LoveIt", t.love_it, buttons).bind(prompt, "OpenLink", {Value(content.menu().store_link())});
  ui.button("CouldBeBetter", t.could_be_better, buttons).bind(prompt, "CloseLink2");
  ui.button("NoThanks", t.no_thanks, buttons).bind(prompt, "NoThanks");
  prompt.Thanks = &UiBuilder::at(ui.label("Thanks", t.thanks, panel, false).game_object(), kAbove);
  return prompt;
}

}  // namespace game
