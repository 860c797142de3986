/*
 * Fills the text structs of the menu, race, ads and reward panels from the matching sections of
 * texts.json. Each section is described by a table that pairs a JSON key with a pointer to the
 * member it fills, and one template walks such a table. Nested parts, such as the settings panels
 * and tutorial cards, are fetched from their parent section and read with a table of their own.
 * The path handed along with each section serves the error messages, so it has to follow the
 * nesting of the file.
 */
#include "game/content/texts_content.h"

#include <initializer_list>
#include <utility>

#include "game/content/content_reader.h"

namespace game {

namespace {

// A text struct's keys in the file, each with the member it fills.
template <class T>
using Keys = std::initializer_list<std::pair<const char*, std::string T::*>>;

// Assigns one string member of texts per table entry. Members left out of the table are not
// touched, so a new text needs both a member in the struct and an entry in its table; without the
// entry it stays empty and no error is raised.
template <class T>
void read_into(T& texts, const ContentReader& r, const nlohmann::json& section, const std::string& where,
               Keys<T> keys) {
  for (const auto& [name, member] : keys) texts.*member = r.string_at(section, name, where);
}

// One table serves the settings panels of the menu and the race, so a key added here becomes
// required in both sections. An initializer_list does not own its elements, but the array behind a
// namespace-scope list lives as long as the list itself, so it can be read on each load.
const Keys<SettingsTexts> kSettingsKeys = {
    {"sound", &SettingsTexts::sound},
    {"music", &SettingsTexts::music},
    {"sound_on", &SettingsTexts::sound_on},
    {"sound_off", &SettingsTexts::sound_off},
    {"music_on", &SettingsTexts::music_on},
    {"music_off", &SettingsTexts::music_off},
    {"steering_wheel", &SettingsTexts::steering_wheel},
    {"touch_buttons", &SettingsTexts::touch_buttons},
    {"tilt", &SettingsTexts::tilt},
    {"close", &SettingsTexts::close},
};

}  // namespace

TextsContent TextsContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/texts.json");
  TextsContent t;
  using M = MenuScreenTexts;
  // The section is kept by reference because the settings panel below is looked up inside it, not
  // at the root.
  const auto& menu = r.require(r.root(), "menu", "");
  read_into<M>(t.menu_, r, menu, "menu",
               {{"play", &M::play},
                {"settings", &M::settings},
                {"exit", &M::exit},
                {"share", &M::share},
                {"rate_us", &M::rate_us},
                {"privacy", &M::privacy},
                {"back", &M::back},
                {"buy", &M::buy},
                {"unlock_with_video", &M::unlock_with_video},
                {"continue", &M::continue_},
                {"quick_race", &M::quick_race},
                {"previous", &M::previous},
                {"next", &M::next},
                {"chosen", &M::chosen},
                {"for_sale", &M::for_sale},
                {"locked", &M::locked},
                {"starting", &M::starting},
                {"play_next", &M::play_next},
                {"yes", &M::yes},
                {"no", &M::no},
                {"profile_title", &M::profile_title},
                {"wheel_title", &M::wheel_title}});
  // Here "settings_panel" is an object with its own keys, separate from the plain "settings"
  // caption read above. A problem in it is reported under its full path, such as
  // menu.settings_panel.tilt.
  read_into(t.menu_.settings_panel, r, r.require(menu, "settings_panel", "menu"), "menu.settings_panel",
            kSettingsKeys);
  using R = RaceTexts;
  const auto& race = r.require(r.root(), "race", "");
  read_into<R>(t.race_, r, race, "race",
               {{"get_ready", &R::get_ready},
                {"steady", &R::steady},
                {"go", &R::go},
                {"timer", &R::timer},
                {"nos", &R::nos},
                {"pause", &R::pause},
                {"extra_time", &R::extra_time},
                {"paused", &R::paused},
                {"resume", &R::resume},
                {"restart", &R::restart},
                {"home", &R::home},
                {"settings", &R::settings},
                {"level_complete", &R::level_complete},
                {"claim", &R::claim},
                {"double_reward", &R::double_reward},
                {"level_failed", &R::level_failed},
                {"retry", &R::retry},
                {"next_level", &R::next_level},
                {"loading", &R::loading},
                {"steer_left", &R::steer_left},
                {"steer_right", &R::steer_right},
                {"brake", &R::brake},
                {"throttle", &R::throttle},
                {"tilt", &R::tilt},
                {"reward_caption", &R::reward_caption},
                {"coins_caption", &R::coins_caption}});
  read_into(t.race_.settings_panel, r, r.require(race, "settings_panel", "race"), "race.settings_panel",
            kSettingsKeys);
  const auto& tutorial = r.require(race, "tutorial", "race");
  // Each key is paired with the address of the card it fills, so the three cards share one body.
  // For "steer" the path becomes race.tutorial.steer; the std::string in front is needed because
  // two character pointers cannot be added.
  for (const auto& [key, card] :
       {std::pair{"steer", &t.race_.tutorial_steer}, std::pair{"pedals", &t.race_.tutorial_pedals},
        std::pair{"nos", &t.race_.tutorial_nos}})
    read_into<TutorialCard>(*card, r, r.require(tutorial, key, "race.tutorial"),
                            std::string("race.tutorial.") + key,
                            {{"title", &TutorialCard::title}, {"text", &TutorialCard::text}});
  using A = AdsTexts;
  const auto& ads = r.require(r.root(), "ads", "");
  read_into<A>(t.ads_, r, ads, "ads",
               {{"loading_ad", &A::loading_ad},
                {"loading_video", &A::loading_video},
                {"loading", &A::loading},
                {"ad_break", &A::ad_break},
                {"offer", &A::offer},
                {"watch", &A::watch},
                {"no_thanks", &A::no_thanks},
                {"coins_reward", &A::coins_reward},
                {"coins", &A::coins}});
  using P = RewardPanelTexts;
  const auto& reward_panels = r.require(r.root(), "reward_panels", "");
  // The key "continue" fills continue_, since the plain word is reserved in C++; the menu table
  // does the same.
  read_into<P>(t.reward_panels_, r, reward_panels, "reward_panels",
               {{"chosen", &P::chosen},
                {"continue", &P::continue_},
                {"rank", &P::rank},
                {"spin", &P::spin},
                {"tap_to_spin", &P::tap_to_spin},
                {"watch_to_spin", &P::watch_to_spin},
                {"back", &P::back},
                {"congratulations", &P::congratulations},
                {"ok", &P::ok},
                {"rate_question", &P::rate_question},
                {"love_it", &P::love_it},
                {"could_be_better", &P::could_be_better},
                {"no_thanks", &P::no_thanks},
                {"thanks", &P::thanks}});
  return t;
}

}  // namespace game
