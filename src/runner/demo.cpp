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
print screen
)";
  return text;
}

}  // namespace runner
