#pragma once
// Every key of the preference store. Screens read and write progress directly by these keys.
#include <optional>
#include <string>
#include <string_view>

namespace game::keys {

// Progress and coins.
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view M3 = "M3";        // cover over the CheckPoint card removed
inline constexpr std::string_view Mode2 = "Mode2";  // Time unlocked by a rewarded ad
inline constexpr std::string_view Mode3 = "Mode3";  // CheckPoint unlocked by a rewarded ad
inline constexpr std::string_view Total_Coins = "Total_Coins";

// Start-up and prompts.
inline constexpr std::string_view privacy = "privacy";
inline constexpr std::string_view privace_once = "privace_once";
inline constexpr std::string_view ConsentGiven = "ConsentGiven";
inline constexpr std::string_view RateUs = "RateUs";

// Sound.
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";

// Reward wheel and first-run welcome.
inline constexpr std::string_view SavedDates = "SavedDates";
inline constexpr std::string_view handon = "handon";
inline constexpr std::string_view hidehand = "hidehand";
inline constexpr std::string_view Ad = "Ad";

// Player profile.
inline constexpr std::string_view name = "name";
inline constexpr std::string_view avatar = "avatar";
inline constexpr std::string_view flag = "flag";
inline constexpr std::string_view greetings = "greetings";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view LevelNo = "LevelNo";
inline constexpr std::string_view ModeSelected = "ModeSelected";
inline constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";

// "Car" + i: 1 = car i is owned.
std::string car_owned(int car);
// m + "Level" + i: 1 = level i of mode m is unlocked.
std::string level_unlocked(int mode, int level);
// m + "LevelCompleted" + i: 1 = level i of mode m is completed.
std::string level_completed(int mode, int level);
// "M" + k + "_Unlocked": 1 = the mode after mode k is open.
std::string mode_unlocked(int mode);

// The key prefixes of a race kind's levels ("0Level", "0LevelCompleted"); nothing for a value that is no
// race kind, so callers write nothing.
std::optional<std::string> level_prefix(int race_kind);
std::optional<std::string> level_completed_prefix(int race_kind);

}  // namespace game::keys
