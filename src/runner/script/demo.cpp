#include "runner/script/demo.h"

namespace runner {

// First launch through the start-up chain, the welcome and the reward wheel, the menu, a car, a mode and a
// level, a race won by the autopilot, the payout, and home to the grid that shows the progress.
const std::string& Demo::script() {
  static const std::string text =
      R"(# First launch: the consent step, the ad start-up, the splash with its privacy notice, the privacy
# screen, then the menu with the profile panel over it.
launch
print screen
until scene Splash within 10s
print screen
tap Canvas/PrivacyPannel/Accept
until scene PrivacyPolicy within 6s
tap Canvas/PrivacyPanel/Accept
until scene Menu within 2s
frames 2
print screen
# The first-run welcome: confirm the profile, spin the reward wheel, collect, leave.
tap Avatar.ContinueBtn
frames 1
tap spintimer.spinButton
until SpinWheelManager.IsWheelSpinning = false within 30s
wait 2100ms
print SpinWheelManager.selectedItem
print spintimer.coinstext.text
print pref Cash
tap Canvas/SpinerPanel/CongratsPanel/CloseButton
tap spintimer.backbutton
frames 1
print screen
# The car screen: browse to the second car, which is for sale, then back to the first.
tap Canvas/MainMenu/Play
frames 1
tap CarSelection.nextbtn
print screen
tap CarSelection.prevbtn
# On to mode selection after the 5 s loading overlay; Race, a difficulty, and the grid after 6 s.
tap Canvas/CarSelection/RaceButtons/Continue
wait 5s
frames 1
print screen
tap Canvas/LevelSelection/ModeSelection/RaceCard
tap Canvas/LevelSelection/Difficulty/Easy
wait 6s
frames 1
print screen
# Level 1: the race, driven by the autopilot.
tap Canvas/LevelSelection/LevelGrid/RaceLevels/Level1
drive auto 0.9
frames 1
until GameManager.isGameStarted = true within 15s
wait 20s
print RankManager.players
until GameManager.isGameOver = true within 3m
print GameManager.playerRank
print GameManager._timeTaken.text
print screen
print pref Cash
# Claim goes on to level 2; home from its pause panel shows the payout and the grid's progress.
tap GameManager.claim_Btn
frames 1
until GameManager.isGameStarted = true within 15s
drive off
tap Canvas/GamePlayUI/PauseButton
tap Canvas/PausePanel/Home
frames 2
print screen
call Menu.OpenMenus LevelSelection
tap Canvas/LevelSelection/ModeSelection/RaceCard
tap Canvas/LevelSelection/Difficulty/Easy
wait 6s
frames 1
print screen
print pref 0Level1
)";
  return text;
}

}  // namespace runner
