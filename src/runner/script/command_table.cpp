/*
 * Holds the script's commands as one static table and runs split lines against it. A line goes
 * through execute: its first word selects a row, $NAME words are replaced by kept values, the
 * arguments are counted, and only then is the row's function called. A function that cannot use
 * its words throws UsageError, which execute turns into a ScriptError with the row's usage; other
 * exceptions pass through to the caller. The bounds in a row are also a promise to its function,
 * which may index arguments without checking, so the two have to change together.
 */
#include "runner/script/command_table.h"

#include <algorithm>

#include "runner/script/app_commands.h"
#include "runner/script/check_commands.h"
#include "runner/script/expectation_table.h"
#include "runner/script/player_commands.h"
#include "runner/script/scene_commands.h"
#include "runner/script/screenshot_taker.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/value_commands.h"
#include "runner/script/world_commands.h"

namespace runner {

namespace {

// Shortens the rows below. It is the largest size_t, so the upper bound test in execute can never
// fail for a row that uses it.
constexpr std::size_t any = Command::any;

// The whole command language. Bounds stated in a help text are the ones the command enforces.
const Command rows[] = {
    // Application and time.
    {"launch", 0, 1, "launch [SCENE]", "a new application run from build position 0, or opening SCENE",
     &AppCommands::launch},
    {"restart", 0, 0, "restart", "end the run as a normal exit (store flushed) and launch again",
     &AppCommands::restart},
    {"kill", 0, 0, "kill", "end the run as a crash would: no flush, no exit steps", &AppCommands::kill},
    {"load", 1, 1, "load SCENE",
     "the running game changes to SCENE, at the end of the next frame, as a scene would", &AppCommands::load},
    {"frames", 1, 1, "frames N", "run N frames (at most 2d of frames: 10368000 at 60 fps)",
     &AppCommands::frames},
    {"wait", 1, 1, "wait DURATION",
     "run frames for DURATION of real time (250ms, 5s, 1.5m, 24h, 2d; at most 2d)", &AppCommands::wait},
    {"until", 1, any, "until EXPECTATION [within DURATION]",
     "run frames until the expectation holds (default within 5m, at most 2d)", &AppCommands::until},
    {"background", 0, 0, "background", "the application leaves the foreground", &AppCommands::background},
    {"foreground", 0, 0, "foreground", "the application comes back to the foreground",
     &AppCommands::foreground},
    {"clock", 1, 1, "clock +DURATION | clock -DURATION | clock YYYY-MM-DDTHH:MM:SS",
     "move the local wall clock (at most 36500d at a time, within the years 1970 to 9999)",
     &AppCommands::clock},
    // As the player.
    {"tap", 1, 1, "tap TARGET",
     "press a button as a finger would: it must be the top-most target at its centre (call reaches an "
     "operation directly)",
     &PlayerCommands::tap},
    {"type", 2, 2, "type PATH \"TEXT\"", "set an input field's text, firing its change event",
     &PlayerCommands::type},
    {"drag", 3, 4, "drag PATH DX DY [DURATION]", "a finger drag on the touch area at PATH (at most 2d)",
     &PlayerCommands::drag},
    {"touch", 1, 2, "touch X Y | touch up",
     "a finger comes down at (or moves to) screen point X Y and stays there for the frames that follow; up "
     "lifts it",
     &PlayerCommands::touch},
    {"drive", 1, 2, "drive auto [SKILL] | drive off | drive THROTTLE STEER",
     "the player's car (SKILL 0 to 1; THROTTLE and STEER -1 to 1)", &PlayerCommands::drive},
    // As the scene.
    {"const", 2, 2, "const FIELD VALUE", "set a race-selection field (TotalAi_Cars 0 to 99)",
     &SceneCommands::constant},
    {"call", 1, any, "call CLASS.OP [ARG...]", "call a bindable operation", &SceneCommands::call},
    {"contact", 2, 2, "contact WHO TARGET", "WHO's collider enters TARGET's trigger",
     &SceneCommands::contact},
    // The outside world.
    {"set", 2, 3, "set NAME VALUE | set HEAD.FIELD VALUE | set TARGET.FIELD VALUE | set screen W H",
     "a platform setting (net.reachable, random.next, consent.*, remote.*, services.*, ads.*); ads.ids "
     "absent|present or ads.ids.FIELD VALUE: the \"Ad ids\" asset that later launches find; time.scale X "
     "(0 to 100); fps N (1 to 1000); screen W H (a rotation, 1 to 16384 each); or a component's field or an "
     "object's position, eulerAngles, localScale, active, name or tag, a component's enabled switch, or a "
     "part of a record's row (numbers, true/false, text, enumeration names, "
     "TARGET or none, vectors as X,Y,Z)",
     &WorldCommands::set},
    {"pref", 2, 4, "pref set KEY int N | pref set KEY str \"TEXT\" | pref delete KEY",
     "stored data as it would be", &WorldCommands::pref},
    // Looking at the run.
    {"let", 3, any,
     "let NAME = VALUE | let NAME = pref KEY | let NAME = const FIELD | let NAME = count of log|event|ads "
     "...",
     "keep a value for later lines, which read it as $NAME: a field (HEAD.FIELD), a number, quoted text, a "
     "sum of numbers, $NAMEs and fields with + - * /, stored data, the race selection, or how many log "
     "lines, "
     "events (the words of expect log|event) or ads of a KIND since the last mark",
     &ValueCommands::let},
    {"expect", 0, any, "expect EXPECTATION", "check an expectation (below)", &CheckCommands::expect},
    {"mark", 0, 0, "mark", "start a new window for log, event, ad and contact expectations",
     &CheckCommands::mark},
    {"print", 1, 2,
     "print pref KEY | prefs | const | HEAD.FIELD | $NAME | values | screen | log | events | contacts | "
     "hash",
     "print what a player or tester sees", &CheckCommands::print},
    {"screenshot", 1, 1, "screenshot FILE", "write the current frame as a PNG picture, rendered offscreen",
     &ScreenshotTaker::command},
};

}  // namespace

// The span views the static rows, so it stays valid for the whole run and the caller owns nothing.
std::span<const Command> CommandTable::commands() {
  return rows;
}

const Command* CommandTable::find(std::string_view name) {
  // Compares whole names, and case matters. The first match wins, so a second row with the same
  // name would never be reached. The result points into the static table, or is null when no row
  // fits.
  auto it = std::find_if(std::begin(rows), std::end(rows), [&](const Command& c) { return c.name == name; });
  return it == std::end(rows) ? nullptr : &*it;
}

void CommandTable::execute(Session& session, Args words) {
  // A line with no words is accepted and does nothing; this also makes the reads of words[0] below
  // valid.
  if (words.empty()) return;
  // Quoting marks text, so `"tap" X` is refused even though tap is a command.
  if (words[0].quoted) throw ScriptError("a line starts with a command, not quoted text");
  // The lookup uses the word as written, before any substitution, so a command's name cannot come
  // from a kept value: a line starting with $NAME is an unknown command.
  const Command* c = find(words[0].text);
  if (!c) throw ScriptError("unknown command \"" + words[0].text + "\"");
  // `print $NAME` shows the kept value under its own name; everywhere else $NAME stands for its value.
  // `let` works out its own sums, which may read fields.
  if (c->name == "let" && words.size() > 1 && words[1].text.starts_with("$"))
    throw ScriptError("let NAME = ...: the name is written without $");
  // Only the two-word form is kept as written. Substitution would replace the name with its value,
  // and print could no longer show which name it belongs to.
  const bool print_kept = c->name == "print" && words.size() == 2 && words[1].text.starts_with("$");
  // This vector owns the words that args refers to, so it must live until run returns. A command
  // that keeps a word for longer has to copy it.
  const std::vector<Word> expanded = print_kept ? std::vector<Word>(words.begin(), words.end())
                                                : session.values().substitute(words, c->name != "let");
  // Drops the command's own name, so a command finds its first argument at index 0. The words hold
  // at least that name, as the empty line has already returned.
  const Args args = Args(expanded).subspan(1);
  const std::string usage = "usage: " + std::string(c->usage);
  // The bounds count arguments without the command's name: `drag Pad 10 0` has three, within
  // drag's 3 to 4, while `drag Pad 10` has two and gets the usage message. Counting comes after
  // substitution, so it applies to the words the function will receive.
  if (args.size() < c->min_args || args.size() > c->max_args) throw ScriptError(usage);
  try {
    // The count alone cannot tell a command's forms apart: `print pref` has an allowed number of
    // words but fits no form. The function finds that out and throws UsageError without text; the
    // usage is added here, where the row is known.
    c->run(session, args);
  } catch (const UsageError&) {
    throw ScriptError(usage);
  }
}

// Builds the help from the same rows that execute and the expectation parser use, so a new row
// shows up without an edit here. Each entry takes two lines, the usage indented by two blanks and
// the help by six.
std::string CommandTable::help_text() {
  std::string text = "\nScript commands:\n";
  for (const Command& c : rows) text += "  " + std::string(c.usage) + "\n      " + std::string(c.help) + "\n";
  text += "\nExpectations (after expect or until):\n";
  for (const ExpectationForm& f : ExpectationTable::forms())
    text += "  " + std::string(f.usage) + "\n      " + std::string(f.help) + "\n";
  return text;
}

}  // namespace runner
