/*
 * Supplies a ready script for the runner as one string, built on the first call and returned by
 * reference after that. The script first works the sound switches and shows them reset by a
 * restart, then sets the race constants before it launches GamePlay, plays the race on autopilot
 * and prints the result.
 */
#include "runner/demo.h"

namespace runner {

const std::string& Demo::script() {
  static const std::string text = R"(# The sound player and its two switches.
launch
frames 1
print pref Sound
print pref Music
launch Menu
frames 2
print screen
call SoundManager.PlayAudioClip MainMenu
expect music MainMenu
# Music off: the switch display follows, and nothing plays any more, effects included.
call SoundManager.Music
frames 1
print screen
call SoundManager.PlayAudioClip Click
expect effect none
# Both switches are on again after every start.
restart
frames 2
print pref Music

# A race: level 0 of the Race kind against four opponents, driven by the autopilot.
const raceType Race
const currentMode 0
const currentLevel 0
const TotalAi_Cars 4
launch GamePlay
drive auto 0.9
frames 1
print screen
until GameManager.isGameStarted = true within 15s
wait 20s
print RankManager.players
until GameManager.isGameOver = true within 3m
print GameManager.playerRank
print GameManager._timeTaken.text
print screen
print pref Cash
print pref 0Level1
)";
  return text;
}

}  // namespace runner
