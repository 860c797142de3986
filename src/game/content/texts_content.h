#pragma once
// The interface texts of the scenes from texts.json: captions and fixed labels, per screen. Every text
// is required, so a missing or misspelt key is an error naming the file and field. The object names
// that scripts address stay with the builders; only what a player reads lives here.
#include <string>

namespace game {

// The sound, music and control-scheme panel that the menu and the race both show.
struct SettingsTexts {
  std::string sound, music, sound_on, sound_off, music_on, music_off, steering_wheel, touch_buttons, tilt,
      close;
};

struct MenuScreenTexts {
  std::string play, settings, exit, share, rate_us, privacy, back, buy, unlock_with_video, continue_,
      quick_race, previous, next, chosen, for_sale, locked, starting, play_next, yes, no, profile_title,
      wheel_title;
  SettingsTexts settings_panel;
};

// A card of the tutorial: a heading and a line.
struct TutorialCard {
  std::string title, text;
};

struct RaceTexts {
  std::string get_ready, steady, go, timer, nos, pause, extra_time, paused, resume, restart, home, settings,
      level_complete, claim, double_reward, level_failed, retry, next_level, loading;
  // The on-screen driving controls.
  std::string steer_left, steer_right, brake, throttle, tilt;
  TutorialCard tutorial_steer, tutorial_pedals, tutorial_nos;  // how to play, over the tutorial video
  // What the bare numbers of the result panels are: the race's payout and the coin balance.
  std::string reward_caption, coins_caption;
  SettingsTexts settings_panel;
};

struct AdsTexts {
  std::string loading_ad, loading_video, loading, ad_break, offer, watch, no_thanks, coins_reward, coins;
};

struct RewardPanelTexts {
  std::string chosen, continue_, rank, spin, tap_to_spin, watch_to_spin, back, congratulations, ok,
      rate_question, love_it, could_be_better, no_thanks, thanks;
};

class TextsContent {
 public:
  // Reads DIR/texts.json; throws ContentError naming the file and field.
  static TextsContent load(const std::string& dir);

  const MenuScreenTexts& menu() const { return menu_; }
  const RaceTexts& race() const { return race_; }
  const AdsTexts& ads() const { return ads_; }
  const RewardPanelTexts& reward_panels() const { return reward_panels_; }

 private:
  MenuScreenTexts menu_;
  RaceTexts race_;
  AdsTexts ads_;
  RewardPanelTexts reward_panels_;
};

}  // namespace game
