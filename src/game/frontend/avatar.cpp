/*
 * Runs the profile panel, where the player picks a portrait, a flag and a name. Choices are
 * written to the preferences at once, and the previews read them back every frame, so the stored
 * numbers are what the two sides share. Enabling the panel restores the stored choices, or offers
 * the default name until the panel has been confirmed once. Confirming stores the name, refreshes
 * the menu and closes the panel. Stored numbers are checked against the picture lists before use,
 * since they may not fit the current content.
 */
#include "game/frontend/avatar.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/rect_transform.h"
#include "game/ads/ad_placements.h"
#include "game/frontend/menu.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

// A null sprite yields an empty name instead of being skipped, so positions in the result match
// those in the list.
std::vector<std::string> sprite_names(const std::vector<const engine::Sprite*>& sprites) {
  std::vector<std::string> names;
  for (const engine::Sprite* s : sprites) names.push_back(s ? s->name : std::string());
  return names;
}

std::vector<std::string> clip_names(const std::vector<const engine::AudioClip*>& clips) {
  std::vector<std::string> names;
  for (const engine::AudioClip* c : clips) names.push_back(c ? c->name : std::string());
  return names;
}

}  // namespace

// Turns a stored number into a usable index, falling back to 0: with 5 pictures, 4 stays 4, while
// 5 and -1 both give 0. The list must not be empty, which callers check beforehand. warned
// remembers the last bad value, so a different one is logged again.
std::size_t Avatar::entry(std::int32_t number, std::size_t size, const char* what,
                          std::optional<std::int32_t>& warned) {
  if (number >= 0 && static_cast<std::size_t>(number) < size) return static_cast<std::size_t>(number);
  // The previews run every frame; one line per bad value is enough.
  if (warned != number) {
    warned = number;
    engine().log().warning(std::string("profile panel: stored ") + what + " " + std::to_string(number) +
                           " has no picture among " + std::to_string(size) + "; showing the first");
  }
  return 0;
}

// There is one tick per row of buttons; giving it a new parent takes it off the button chosen
// before. It is then centred on the anchor, or on the local origin if it has no RectTransform.
void Avatar::place_tick(engine::SceneObject* tick, engine::Button* button) {
  if (!tick || !button) return;
  // Appended after the button's own children; our buttons carry none, so the tick is the first child.
  tick->set_parent(&button->game_object(), false);
  if (auto* rect = tick->get_component<engine::RectTransform>())
    rect->set_anchored_position({0.0f, 0.0f});
  else
    tick->transform().set_local_position({0.0f, 0.0f, 0.0f});
}

// Hides all greetings before showing one, so two are not visible together. An index past the end
// leaves them all hidden.
void Avatar::show_greeting(std::size_t index) {
  for (engine::Image* g : greetings)
    if (g) g->game_object().set_active(false);
  if (index < greetings.size() && greetings[index]) greetings[index]->game_object().set_active(true);
}

void Avatar::on_enable() {
  auto& prefs = engine().prefs();
  // Read before updateprogressbar below, which computes the bar from this member.
  currentlevel = prefs.get_int(keys::LevelNo);
  // The flag is set by ContinueAvatar, so this branch runs once the panel has been confirmed. The
  // members keep the raw stored numbers, and entry corrects just the index used for display.
  if (prefs.get_int(keys::open) != 0) {
    CharctIndex = prefs.get_int(keys::avatar);
    if (!CharacterImg.empty())
      place_tick(tickcharct,
                 CharacterImg[entry(CharctIndex, CharacterImg.size(), "portrait", warned_portrait_)]);
    falgindex = prefs.get_int(keys::flag);
    if (!flagimages.empty())
      place_tick(tickflag, flagimages[entry(falgindex, flagimages.size(), "flag", warned_flag_)]);
    greetindex = prefs.get_int(keys::greetings);
    if (!greetings.empty()) show_greeting(entry(greetindex, greetings.size(), "greeting", warned_greeting_));
  } else {
    if (InName.empty()) {
      InName = default_name;
      if (InputField) InputField->set_text_without_notify(InName);
      CheckState();
    }
    engine().log().info("name");
  }
  updateprogressbar();
  checkrank();
  if (InputField) {
    // InName serves as the fallback when no name is stored. The text is set without notifying, so
    // CheckState is called by hand.
    InputField->set_text_without_notify(prefs.get_string(keys::name, InName));
    CheckState();
  }
}

void Avatar::start() {
  currentlevel = engine().prefs().get_int(keys::LevelNo);
}

// Polling the preferences each frame lets GetCharct and GetFlag simply store a number, with no
// need to touch the preview images.
void Avatar::update() {
  characterCheckk();
  flagcheck();
}

void Avatar::characterCheckk() {
  charactNo = engine().prefs().get_int(keys::avatar);
  if (CharctImg && !charctersImg.empty())
    CharctImg->sprite = charctersImg[entry(charactNo, charctersImg.size(), "portrait", warned_portrait_)];
}

void Avatar::flagcheck() {
  flagno = engine().prefs().get_int(keys::flag);
  if (flagimage && !flagsprit.empty())
    flagimage->sprite = flagsprit[entry(flagno, flagsprit.size(), "flag", warned_flag_)];
}

// Handles a click on a portrait button. A bad index is refused before anything changes, so it does
// not reach the preferences; unlike a stored number, it is not replaced by the first entry.
void Avatar::GetCharct(int Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= CharacterImg.size()) {
    engine().log().warning("profile panel: no portrait button " + std::to_string(Index));
    return;
  }
  place_tick(tickcharct, CharacterImg[static_cast<std::size_t>(Index)]);
  engine().prefs().set_int(keys::avatar, Index);
}

// One index drives the flag, the greeting picture and the greeting sound, so the three lists must
// be in the same order. The greeting is stored under its own key because on_enable restores it
// from there.
void Avatar::GetFlag(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= flagimages.size()) {
    engine().log().warning("profile panel: no flag button " + std::to_string(index));
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  auto& prefs = engine().prefs();
  place_tick(tickflag, flagimages[i]);
  prefs.set_int(keys::flag, index);
  show_greeting(i);
  prefs.set_int(keys::greetings, index);
  // With fewer sounds than flags, the remaining flags are chosen silently.
  if (cntrygreetings && i < countrygreetings.size()) {
    cntrygreetings->clip = countrygreetings[i];
    cntrygreetings->play();
  }
}

void Avatar::CheckState() {
  // Any text counts, the empty one included; only a missing field does nothing.
  if (InputField && ContinueBtn) ContinueBtn->set_active(true);
}

// Without an input field InName keeps its value, and that value is stored.
void Avatar::GetName() {
  if (InputField) InName = InputField->text();
  engine().prefs().set_string(keys::name, InName);
}

// Marks the panel as confirmed and stores the name before the menu is refreshed. The spinner panel
// opens just when the Ad preference is 0. The interstitial is requested last, after this panel has
// been hidden, and whether or not a menu exists.
void Avatar::ContinueAvatar() {
  auto& prefs = engine().prefs();
  prefs.set_int(keys::open, 1);
  GetName();
  if (Menu::instance) {
    Menu::instance->characterCheck();
    Menu::instance->flagcheck();
    if (prefs.get_int(keys::Ad) == 0 && Menu::instance->SpinerPanel)
      Menu::instance->SpinerPanel->set_active(true);
  }
  game_object().set_active(false);
  AdPlacements::controller().ShowInterstialAds();
}

// The casts keep the fraction: level 3 of 10 gives 0.3, where integer division would give 0.
void Avatar::updateprogressbar() {
  if (!slider) return;
  // A bar without a scale stays empty rather than dividing by zero.
  slider->set_value(totalLevels > 0 ? static_cast<float>(currentlevel) / static_cast<float>(totalLevels)
                                    : 0.0f);
}

// Modes 0 and 1 take their rank from the unlocked levels in steps of five, so 5 gives RANK 01, 6
// gives RANK 02 and 21 or more gives RANK 05. Any other mode shows RANK 05 regardless of levels,
// and a negative count leaves the text as it was.
void Avatar::checkrank() {
  if (!rank) return;
  auto& prefs = engine().prefs();
  const int mode = prefs.get_int(keys::ModeSelected);
  if (mode != 0 && mode != 1) {
    rank->text = "RANK 05";
    return;
  }
  const int n = prefs.get_int(keys::LevelsUnlocked);
  if (n < 0) return;
  if (n <= 5)
    rank->text = "RANK 01";
  else if (n <= 10)
    rank->text = "RANK 02";
  else if (n <= 15)
    rank->text = "RANK 03";
  else if (n <= 20)
    rank->text = "RANK 04";
  else
    rank->text = "RANK 05";
}

// Describes the class to the engine by name; the function-local static is built on the first call
// and shared afterwards. Sprite and clip lists are exposed as lists of names through the helpers
// above. The strings are the names others look up, so renaming a member must not change them.
const engine::ClassInfo& Avatar::info() {
  using A = Avatar;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<A>("Avatar")
          .op("GetCharct", &A::GetCharct)
          .op("GetFlag", &A::GetFlag)
          .op("CheckState", &A::CheckState)
          .op("GetName", &A::GetName)
          .op("ContinueAvatar", &A::ContinueAvatar)
          .op("characterCheckk", &A::characterCheckk)
          .op("flagcheck", &A::flagcheck)
          .op("updateprogressbar", &A::updateprogressbar)
          .op("checkrank", &A::checkrank)
          .field("InName", &A::InName)
          .field("InputField", &A::InputField)
          .field("tickcharct", &A::tickcharct)
          .field("CharacterImg", &A::CharacterImg)
          .field("CharctIndex", &A::CharctIndex)
          .field("ContinueBtn", &A::ContinueBtn)
          .field("charctersImg", [](const A& a) { return sprite_names(a.charctersImg); })
          .field("CharctImg", &A::CharctImg)
          .field("charactNo", &A::charactNo)
          .field("tickflag", &A::tickflag)
          .field("flagsprit", [](const A& a) { return sprite_names(a.flagsprit); })
          .field("flagimage", &A::flagimage)
          .field("flagno", &A::flagno)
          .field("flagimages", &A::flagimages)
          .field("greetings", &A::greetings)
          .field("falgindex", &A::falgindex)
          .field("greetindex", &A::greetindex)
          .field("slider", &A::slider)
          .field("totalLevels", &A::totalLevels)
          .field("currentlevel", &A::currentlevel)
          .field("rank", &A::rank)
          .field("countrygreetings", [](const A& a) { return clip_names(a.countrygreetings); })
          .field("cntrygreetings", &A::cntrygreetings)
          .field("default_name", &A::default_name)
          .build();
  return ci;
}

}  // namespace game
