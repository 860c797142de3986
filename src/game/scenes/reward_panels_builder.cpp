/*
 * Builds the avatar panel, the reward-wheel panel and the rate-us prompt by creating widgets under
 * a given object and wiring them in both directions. The controller components receive pointers to
 * the widgets they drive, and the buttons receive operations of those controllers, bound by name.
 * Pictures, sounds and texts come from content. Places are fractions of the parent's rectangle
 * that the layout pass turns into anchors once the scene is built, so no code here may rely on a
 * widget's final size.
 */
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

// Adds a new source on each call, so one object can carry several, as WheelSounds does for its
// tick and win sounds. Play on awake is turned off so that the sound waits for its controller
// instead of starting with the scene. The clip may be null: the avatar's greeting source starts
// without one.
engine::AudioSource& quiet_source(SceneObject& o, const engine::AudioClip* clip) {
  auto& source = o.add_component<engine::AudioSource>();
  source.clip = clip;
  source.play_on_awake = false;
  return source;
}

// The sprite supplies both the object's name and its picture, so it must not be null. The Image is
// not added here: ui.button has to have put one on the button already.
engine::Button& picture_button(UiBuilder& ui, const engine::Sprite* sprite, SceneObject& row) {
  engine::Button& b = ui.button(sprite->name, "", row);
  b.game_object().get_component<engine::Image>()->sprite = sprite;
  return b;
}

}  // namespace

// The Avatar is added before the widgets because the buttons and the name field refer to it as
// they are made. Content must hold at least one portrait and one flag, since each tick is attached
// to the first button of its list.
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

  // The portrait and the flag are placed inside this box, not the panel. The box is 0.4 of the
  // panel wide from 0.3, so the portrait covers 0.3 to 0.5 of the panel and the flag 0.52 to 0.7.
  SceneObject& preview = UiBuilder::at(ui.panel("Preview", &avatar_panel), {0.3f, 0.74f, 0.7f, 0.89f});
  avatar.CharctImg =
      &UiBuilder::at(ui.panel("Portrait", &preview), {0.0f, 0.0f, 0.5f, 1.0f}).add_component<engine::Image>();
  avatar.flagimage =
      &UiBuilder::at(ui.panel("Flag", &preview), {0.55f, 0.2f, 1.0f, 0.8f}).add_component<engine::Image>();

  // The ticks start on the first entries, the choices a fresh save reads.
  SceneObject& portraits =
      UiBuilder::grid(UiBuilder::at(ui.panel("Portraits", &avatar_panel), {0.03f, 0.56f, 0.97f, 0.7f}), 6);
  // The bound value is the position in the same list that charctersImg was given, so the third
  // portrait calls GetCharct with 2. Pushing the buttons in this order keeps CharacterImg[i] in
  // step with picture i.
  for (std::size_t i = 0; i < badge.portraits().size(); ++i) {
    engine::Button& b = picture_button(ui, badge.portraits()[i], portraits);
    b.bind(avatar, "GetCharct", {Value(static_cast<int>(i))});
    avatar.CharacterImg.push_back(&b);
  }
  avatar.tickcharct = &ui.label("Tick", t.chosen, avatar.CharacterImg.front()->game_object()).game_object();
  // With no declared place, the badge role puts the tick in the button's lower right corner, 0.6
  // to 1 across and 0 to 0.35 up.
  UiBuilder::declare(*avatar.tickcharct, engine::WidgetRole::badge);

  // Eight is the most columns, not a fixed number: the layout pass uses fewer when there are fewer
  // children. Five flags would share one row of five, while ten would take (10 + 7) / 8 = 2 rows.
  SceneObject& flags =
      UiBuilder::grid(UiBuilder::at(ui.panel("Flags", &avatar_panel), {0.03f, 0.43f, 0.97f, 0.53f}), 8);
  for (std::size_t i = 0; i < badge.flags().size(); ++i) {
    engine::Button& b = picture_button(ui, badge.flags()[i], flags);
    b.bind(avatar, "GetFlag", {Value(static_cast<int>(i))});
    avatar.flagimages.push_back(&b);
  }
  avatar.tickflag = &ui.label("Tick", t.chosen, avatar.flagimages.front()->game_object()).game_object();
  UiBuilder::declare(*avatar.tickflag, engine::WidgetRole::badge);

  // The greeting of the chosen country; one shows at a time.
  SceneObject& greetings =
      UiBuilder::stack(UiBuilder::at(ui.panel("Greetings", &avatar_panel), {0.3f, 0.3f, 0.7f, 0.4f}));
  // The pictures of a stack cover one another, so just the first starts active, in line with the
  // tick on the first flag. They are pushed in content order, which keeps greetings[i] tied to
  // picture i.
  for (std::size_t i = 0; i < profile.greeting_pictures().size(); ++i) {
    const engine::Sprite* picture = profile.greeting_pictures()[i];
    auto& image = ui.panel(picture->name, &greetings, i == 0).add_component<engine::Image>(picture);
    avatar.greetings.push_back(&image);
  }

  auto& field = UiBuilder::at(ui.panel("NameField", &avatar_panel), {0.1f, 0.2f, 0.9f, 0.27f})
                    .add_component<engine::InputField>();
  // The new text is ignored, as CheckState takes no argument and works from the avatar itself. The
  // avatar is held by reference, so the field must not outlive it; both live under the same panel.
  field.add_listener([&avatar](const std::string&) { avatar.CheckState(); });
  avatar.InputField = &field;
  // Starts hidden. The avatar keeps the button's object in ContinueBtn, which is what has to be
  // activated to show it.
  engine::Button& confirm =
      UiBuilder::at(ui.button("Continue", t.continue_, avatar_panel, false), {0.25f, 0.02f, 0.75f, 0.1f});
  confirm.bind(avatar, "ContinueAvatar");
  avatar.ContinueBtn = &confirm.game_object();

  avatar.slider = &UiBuilder::at(ui.panel("Progress", &avatar_panel), {0.1f, 0.14f, 0.7f, 0.17f})
                       .add_component<engine::Slider>();
  avatar.rank = &UiBuilder::at(ui.label("Rank", t.rank, avatar_panel), {0.72f, 0.13f, 0.97f, 0.18f});
  return avatar;
}

// The timer and the wheel sit together on the panel and share the spin button: pressing it calls
// the wheel, while the timer holds its object. The result panel and the back button report to the
// timer.
reward_panels_builder::SpinnerPanel reward_panels_builder::build_spinner_panel(engine::Engine& engine,
                                                                               SceneObject& spinner_panel,
                                                                               const Content& content) {
  const WheelContent& data = wheel_content(content);
  const RewardPanelTexts& t = content.texts().reward_panels();
  UiBuilder ui(engine);
  auto& timer = spinner_panel.add_component<spintimer>();
  auto& wheel = spinner_panel.add_component<SpinWheelManager>();
  // Unlike the sources from quiet_source, this one loops and keeps the default for play on awake.
  auto& music = spinner_panel.add_component<engine::AudioSource>();
  music.clip = data.music();
  music.loop = true;
  timer.audioSource = &music;

  SceneObject& disc = UiBuilder::at(ui.panel("Wheel", &spinner_panel), {0.08f, 0.3f, 0.92f, 0.85f});
  wheel.wheel = &disc;
  wheel.items = data.items();
  // Names count from 1 and items from 0, so items[0] becomes "Slice 1". Text and icon share one
  // object under the disc, so they turn with it.
  for (std::size_t i = 0; i < data.items().size(); ++i) {
    const SpinItem& item = data.items()[i];
    engine::Text& text = ui.label("Slice " + std::to_string(i + 1), item.text, disc);
    auto& icon = text.game_object().add_component<engine::Image>(item.icon);
    icon.color = item.color;
  }
  wheel.handle = &UiBuilder::at(ui.panel("Pointer", &spinner_panel), {0.45f, 0.82f, 0.55f, 0.89f});
  SceneObject& sounds = ui.panel("WheelSounds", &spinner_panel);
  wheel.beepAudio = &quiet_source(sounds, data.tick());
  wheel.winAudio = &quiet_source(sounds, data.win());
  // Held back from playing on awake, so it stays still until the wheel starts it.
  auto& celebration = ui.panel("Celebration", &spinner_panel).add_component<engine::ParticleSystem>();
  celebration.play_on_awake = false;
  wheel.happyParticle = &celebration;

  timer.timeText = &UiBuilder::at(ui.label("TimeText", "", spinner_panel), {0.1f, 0.22f, 0.9f, 0.28f});
  engine::Button& spin =
      UiBuilder::at(ui.button("SpinButton", t.spin, spinner_panel), {0.25f, 0.12f, 0.75f, 0.2f});
  spin.bind(wheel, "OnSpinButtonClick");
  wheel.startButton = &spin;
  timer.spinButton = &spin.game_object();
  timer.arrow = &UiBuilder::at(ui.label("Hand", t.tap_to_spin, spinner_panel, false).game_object(),
                               {0.25f, 0.2f, 0.75f, 0.23f});
  // Takes the same band as the spin button, 0.12 to 0.2 up the panel, so the two should not show
  // at once; this one starts hidden. No operation is bound here, and the object is returned for
  // the caller to bind.
  SceneObject& watch =
      UiBuilder::at(ui.button("WatchToSpin", t.watch_to_spin, spinner_panel, false).game_object(),
                    {0.15f, 0.12f, 0.85f, 0.2f});
  timer.watchadforspin = &watch;
  engine::Button& back =
      UiBuilder::at(ui.button("BackButton", t.back, spinner_panel), {0.3f, 0.02f, 0.7f, 0.09f});
  back.bind(timer, "backon");
  timer.backbutton = &back;

  // The declared place wins over the centred card that the dialog role would otherwise give.
  SceneObject& result =
      UiBuilder::at(ui.dialog("CongratsPanel", &spinner_panel, false), {0.08f, 0.3f, 0.92f, 0.7f});
  timer.congratspanel = &result;
  UiBuilder::at(ui.title(t.congratulations, result), {0.05f, 0.7f, 0.95f, 0.92f});
  SceneObject& confetti = ui.panel("Confetti", &result, false);
  confetti.add_component<engine::ParticleSystem>();
  timer.confetti = &confetti;
  timer.coinstext = &UiBuilder::at(ui.label("CoinsText", "", result), {0.05f, 0.4f, 0.95f, 0.65f});
  engine::Button& close = UiBuilder::at(ui.button("CloseButton", t.ok, result), {0.25f, 0.08f, 0.75f, 0.3f});
  close.bind(timer, "soundmainmenu");
  // The panel shows the confetti only for a prize, so closing takes both away for the next result.
  close.add_listener([&result, &confetti] {
    confetti.set_active(false);
    result.set_active(false);
  });
  return {timer, wheel, watch};
}

// The component goes on the parent and the dialog is a hidden child of it, so hiding the dialog
// leaves the prompt itself active.
RateUsPrompt& reward_panels_builder::build_rate_us(engine::Engine& engine, SceneObject& parent,
                                                   const Content& content) {
  const RewardPanelTexts& t = content.texts().reward_panels();
  UiBuilder ui(engine);
  auto& prompt = parent.add_component<RateUsPrompt>();
  SceneObject& panel = UiBuilder::at(ui.dialog("RateUs", &parent, false), {0.03f, 0.2f, 0.97f, 0.57f});
  prompt.Rateus = &panel;
  constexpr engine::WidgetPlace kAbove{0.05f, 0.55f, 0.95f, 0.94f};
  UiBuilder::at(ui.label("Question", t.rate_question, panel), kAbove);
  // Three buttons in a grid of up to six columns get one row of thirds. With the layout's 6% side
  // margins, the first spans about 0.02 to 0.31 of this box.
  SceneObject& buttons =
      UiBuilder::grid(UiBuilder::at(ui.panel("Buttons", &panel), {0.03f, 0.06f, 0.97f, 0.5f}), 6);
  prompt.Buttons = &buttons;
  // The link is read from content while the scene is built and stays with the button as its bound
  // argument.
  ui.button("LoveIt", t.love_it, buttons).bind(prompt, "OpenLink", {Value(content.menu().store_link())});
  ui.button("CouldBeBetter", t.could_be_better, buttons).bind(prompt, "CloseLink2");
  ui.button("NoThanks", t.no_thanks, buttons).bind(prompt, "NoThanks");
  prompt.Thanks = &UiBuilder::at(ui.label("Thanks", t.thanks, panel, false).game_object(), kAbove);
  return prompt;
}

}  // namespace game
