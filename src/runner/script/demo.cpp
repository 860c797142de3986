/*
 * Plays a scripted game in three parts around a race whose result is not known beforehand. After
 * the opening part, play watches the race frame by frame; a loss leads to the retry part and
 * another race, up to the attempt limit, and a win leads to the closing part. The parts share one
 * session and one interpreter, and each relies on the state in which the part before it left the
 * game. Any part that does not return ok ends the demo with its exit code.
 */
#include "runner/script/demo.h"

#include <cstdint>
#include <iostream>
#include <sstream>
#include <vector>

#include "runner/script/expectation.h"
#include "runner/script/interpreter.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"
#include "runner/script/session.h"

namespace runner {

namespace {

enum class RaceEnd { won, lost };

// The words are gone when this returns, while the expectation goes on being checked, so a form's
// parse function must copy whatever its check needs.
Expectation expectation(Session& session, const std::string& text) {
  const std::vector<Word> words = ScriptLine::split(text);
  return Expectation::parse(session, words);
}

// Treats a check that throws ExpectationFailed as simply not true, so the race loop can go on
// asking. Other exceptions, such as a script error, still come through.
bool holds(const Expectation& e) {
  try {
    return e.check().held;
  } catch (const ExpectationFailed&) {
    return false;
  }
}

// Runs frames until the race is won (isGameOver) or lost (levelFail, which leaves isGameOver false).
RaceEnd race_to_its_end(Session& session) {
  // Both statements are parsed once, before the loop, and then checked again on every pass.
  const Expectation won = expectation(session, "GameManager.isGameOver = true");
  const Expectation lost = expectation(session, "GameManager.levelFail = true");
  // Three minutes of frames: at 60 fps, 60 * 180 = 10800. The multiplication is done in 64 bits.
  const std::uint64_t limit = static_cast<std::uint64_t>(session.fps()) * 180;
  for (std::uint64_t i = 0; i <= limit; ++i) {
    // The win is tested first, so it would decide if both fields were true in the same frame.
    if (holds(won)) return RaceEnd::won;
    if (holds(lost)) return RaceEnd::lost;
    session.run_frames(1);
  }
  throw ExpectationFailed("the race won or lost within 3m", "still racing");
}

ExitCode run_part(Interpreter& interpreter, const std::string& text, const std::string& name) {
  // Wraps the text in a stream so that a built-in part runs through the interpreter's stream
  // reader; name labels the part.
  std::istringstream in(text);
  return interpreter.run_stream(in, name, false);
}

}  // namespace

ExitCode Demo::play(Session& session, Interpreter& interpreter) {
  if (ExitCode r = run_part(interpreter, opening(), "demo"); r != ExitCode::ok) return r;
  for (int attempt = 1;; ++attempt) {
    // Needs no starting value: either race_to_its_end assigns it or the catch block returns.
    RaceEnd end;
    try {
      end = race_to_its_end(session);
    } catch (const ExpectationFailed& f) {
      std::cerr << "demo: race " << attempt << "\n  expected: " << f.expected()
                << "\n  seen:     " << f.seen() << "\n";
      // A race without a result ends the demo at once. Only a lost race is tried again.
      return ExitCode::failed;
    }
    if (end == RaceEnd::won) break;
    // Tested before the retry part runs, so with a limit of 8 there are at most 8 races and 7
    // retries, and the last loss leaves the fail panel untouched.
    if (attempt == kMaxAttempts) {
      std::cerr << "demo: the autopilot lost level 1 " << attempt << " times in a row\n";
      return ExitCode::failed;
    }
    session.out() << "demo: the autopilot lost level 1 (race " << attempt
                  << "); Retry on the fail panel, and race again" << std::endl;
    // Leaves the game in a new race that is already under way, which is what the next pass of the
    // loop expects.
    if (ExitCode r = run_part(interpreter, retry(), "demo (retry)"); r != ExitCode::ok) return r;
  }
  return run_part(interpreter, closing(), "demo (after the race)");
}

// First launch through the start-up chain, the welcome and the reward wheel, the menu, a car, a mode and a
// level, a race won by the autopilot, the payout, and home to the grid that shows the progress.
const std::string& Demo::opening() {
  // The string is read as script lines, so the lines starting with # inside it are script comments
  // and part of the data. Order matters throughout: the waits let a screen or overlay finish
  // before the next tap. The part ends 20 s into a race that is still to be decided, with the
  // autopilot switched on.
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
)";
  return text;
}

const std::string& Demo::retry() {
  // Has to start on the fail panel, since its first tap is the Retry button there. It has no drive
  // line and so depends on the autopilot setting made in the opening part.
  static const std::string text =
      R"(print screen
tap Canvas/LevelFailPanel/Retry
frames 1
until GameManager.isGameStarted = true within 15s
wait 20s
print RankManager.players
)";
  return text;
}

const std::string& Demo::closing() {
  // Has to start just after a win, because it taps the claim button. It switches the autopilot off
  // once level 2 has started, then pauses and goes home. The stored cash is printed before the
  // claim, and the level's stored entry at the very end.
  static const std::string text =
      R"(print GameManager.playerRank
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
