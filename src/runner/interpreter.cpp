/*
 * Runs scripts line by line against a Session. run_stream splits each line and hands it to
 * execute, which finds the command's method in a table and passes it the remaining words. Methods
 * first check their words, then act on the session, its engine, its store or a platform service.
 * They throw ScriptError when the line itself is wrong and ExpectationFailed when the game is not
 * in the state the line needs; run_stream turns these into messages and an exit code. Game time
 * passes only in the commands that run frames.
 */
#include "runner/interpreter.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/button.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input_field.h"
#include "engine/preference_store.h"
#include "engine/rect_transform.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/vehicle/player_driver.h"
#include "runner/ads_settings.h"
#include "runner/const_fields.h"
#include "runner/expectation.h"
#include "runner/platform_settings.h"
#include "runner/screen_printer.h"
#include "runner/script_error.h"
#include "runner/session.h"
#include "runner/state_hash.h"
#include "runner/target_resolver.h"
#include "runner/widget_access.h"

namespace runner {

using engine::Value;

namespace {

// Counts the words after the command name, so `frames N` has one.
void arity(std::span<const Word> a, std::size_t min, std::size_t max, const char* usage) {
  if (a.size() < min || a.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// Gives seconds, whatever unit the word used: 1.5m comes back as 90.
double duration_of(const Word& w, const char* command) {
  auto d = ScriptLine::parse_duration(w.text);
  if (!d)
    throw ScriptError(std::string(command) + ": \"" + w.text +
                      "\" is not a duration (250ms, 5s, 1.5m, 24h, 2d)");
  return *d;
}

// Converts a script word to an operation's parameter.
Value argument(engine::Engine& e, const engine::ParamType& type, const Word& w, std::size_t index) {
  // Counted from 1 in messages, so index 0 is reported as "argument 1".
  const std::string where = "argument " + std::to_string(index + 1);
  switch (type.kind) {
    case engine::ParamKind::boolean:
      if (w.text != "true" && w.text != "false") throw ScriptError(where + " is true or false");
      return Value(w.text == "true");
    case engine::ParamKind::integer:
      // Quoted digits are refused for the numeric kinds: "5" in quotes is text, even though it
      // would parse. The text kind takes quoted and unquoted words alike.
      if (auto v = ScriptLine::parse_integer(w.text); v && !w.quoted)
        return Value(static_cast<std::int64_t>(*v));
      throw ScriptError(where + " is an integer, not \"" + w.text + "\"");
    case engine::ParamKind::number:
      if (auto v = ScriptLine::parse_number(w.text); v && !w.quoted) return Value(*v);
      throw ScriptError(where + " is a number, not \"" + w.text + "\"");
    case engine::ParamKind::text:
      return Value(w.text);
    case engine::ParamKind::enumeration: {
      std::int64_t v = 0;
      // An entry is given by its name in the enumeration, and the value keeps that enumeration's
      // info, so it can still be shown by name later. An enumeration parameter must come with its
      // enum_info, as it is used here without a test.
      if (!type.enum_info->parse(w.text, v))
        throw ScriptError(where + ": \"" + w.text + "\" is not a value of " + type.enum_info->name);
      return Value(engine::EnumValue{v, type.enum_info});
    }
    case engine::ParamKind::object: {
      // Objects and components are looked up in the scenes as they stand at the moment of the
      // call, and a target that is not found is a script error, so no null pointer goes to the
      // operation.
      engine::SceneObject* o = TargetResolver(e).object(w.text);
      if (!o) throw ScriptError(where + ": no object \"" + w.text + "\"");
      return Value(o);
    }
    case engine::ParamKind::component: {
      engine::Component* c = TargetResolver(e).target_component(w.text);
      if (!c) throw ScriptError(where + ": no component \"" + w.text + "\"");
      return Value(c);
    }
  }
  return Value();
}

// A disabled or inactive collider counts as none, so callers have a single null case to report.
engine::Collider* collider_of(engine::SceneObject& o) {
  if (auto* c = o.get_component<engine::Collider>(); c && c->is_active_and_enabled()) return c;
  return nullptr;
}

}  // namespace

// This table is only what users read; the names that really run are in the constructor's map. A
// new command needs an entry in both, and one line here may cover two commands, as with background
// and foreground.
const std::vector<std::pair<std::string, std::string>>& Interpreter::command_help() {
  static const std::vector<std::pair<std::string, std::string>> help = {
      {"launch [SCENE]", "a new application run from build position 0, or opening SCENE"},
      {"restart", "end the run as a normal exit (store flushed) and launch again"},
      {"kill", "end the run as a crash would: no flush, no exit steps"},
      {"load SCENE", "the running game changes to SCENE, at the end of the next frame, as a scene would"},
      {"frames N", "run N frames"},
      {"wait DURATION", "run frames for DURATION of real time (250ms, 5s, 1.5m, 24h, 2d)"},
      {"until EXPECTATION [within DURATION]", "run frames until the expectation holds (default within 5m)"},
      {"background | foreground", "the application leaves / comes back to the foreground"},
      {"clock +DURATION | -DURATION | YYYY-MM-DDTHH:MM:SS", "move the local wall clock"},
      {"tap TARGET", "press a button as a finger would"},
      {"type PATH \"TEXT\"", "set an input field's text, firing its change event"},
      {"drag PATH DX DY [DURATION]", "a finger drag on the touch area at PATH"},
      {"drive auto [SKILL] | drive off | drive THROTTLE STEER", "the player's car"},
      {"const FIELD VALUE", "set a race-selection field"},
      {"call CLASS.OP [ARG...]", "call a bindable operation"},
      {"contact WHO TARGET", "WHO's collider enters TARGET's trigger"},
      {"set NAME VALUE", "a platform setting (net.reachable, random.next, ...)"},
      {"pref set KEY int N | pref set KEY str \"TEXT\" | pref delete KEY", "stored data as it would be"},
      {"expect ...", "scene, pref, const, CLASS.FIELD, TARGET STATE, text, log, nolog, event, music, effect"},
      {"mark", "start a new window for log and event expectations"},
      {"print pref KEY | prefs | const | CLASS.FIELD | screen | log | events | hash",
       "print what a player or tester sees"},
  };
  return help;
}

// Maps each command word to its method. All methods share one signature, which is what lets
// execute call any of them through the same table.
Interpreter::Interpreter(Session& session) : session_(session) {
  commands_ = {
      {"launch", &Interpreter::launch},
      {"restart", &Interpreter::restart},
      {"kill", &Interpreter::kill},
      {"load", &Interpreter::load},
      {"frames", &Interpreter::frames},
      {"wait", &Interpreter::wait},
      {"until", &Interpreter::until},
      {"background", &Interpreter::background},
      {"foreground", &Interpreter::foreground},
      {"clock", &Interpreter::clock},
      {"tap", &Interpreter::tap},
      {"type", &Interpreter::type},
      {"drag", &Interpreter::drag},
      {"drive", &Interpreter::drive},
      {"const", &Interpreter::constant},
      {"call", &Interpreter::call},
      {"contact", &Interpreter::contact},
      {"set", &Interpreter::set},
      {"pref", &Interpreter::pref},
      {"expect", &Interpreter::expect},
      {"mark", &Interpreter::mark},
      {"print", &Interpreter::print},
  };
}

void Interpreter::execute(std::span<const Word> words) {
  // A line that splits into no words does nothing and is no error.
  if (words.empty()) return;
  if (words[0].quoted) throw ScriptError("a line starts with a command, not quoted text");
  auto it = commands_.find(words[0].text);
  if (it == commands_.end()) throw ScriptError("unknown command \"" + words[0].text + "\"");
  (this->*(it->second))(words.subspan(1));
}

// A file that cannot be opened counts as a script error, the same code as a bad line. A file runs
// non-interactively, so its first failing line ends it.
ExitCode Interpreter::run_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot open the script\n";
    return ExitCode::script_error;
  }
  return run_stream(in, path, false);
}

ExitCode Interpreter::run_stream(std::istream& in, const std::string& name, bool interactive) {
  std::string line;
  int number = 0;
  ExitCode worst = ExitCode::ok;
  if (interactive) std::cout << "> " << std::flush;
  while (std::getline(in, line)) {
    // Counts every line read, blank ones too, so the number in a message is the line's place in
    // the file.
    ++number;
    ExitCode result = ExitCode::ok;
    try {
      execute(ScriptLine::split(line));
    } catch (const ExpectationFailed& f) {
      std::cerr << name << ":" << number << ": " << line << "\n  expected: " << f.expected()
                << "\n  seen:     " << f.seen() << "\n";
      result = ExitCode::failed;
    } catch (const ScriptError& e) {
      std::cerr << name << ":" << number << ": " << line << "\n  error: " << e.what() << "\n";
      result = ExitCode::script_error;
    } catch (const std::exception& e) {
      std::cerr << name << ":" << number << ": " << line << "\n  error: " << e.what() << "\n";
      result = ExitCode::script_error;
    }
    // Flushed after each line, failed or not, so that what the line printed is out before the next
    // prompt and before the early return below.
    session_.out().flush();
    if (result != ExitCode::ok) {
      // A script stops at its first failure, since later lines build on the state that earlier
      // ones set up. At the prompt the user can simply try again.
      if (!interactive) return result;
      if (static_cast<int>(result) > static_cast<int>(worst)) worst = result;
    }
    if (interactive) std::cout << "> " << std::flush;
  }
  return interactive ? ExitCode::ok : worst;
}

// Rounds to the nearest frame. At 60 frames a second 250ms gives 15 frames, while 5ms is 0.3 of a
// frame and gives 0.
std::uint64_t Interpreter::frames_for(double seconds) const {
  return static_cast<std::uint64_t>(std::llround(seconds * session_.fps()));
}

// Every printed value has this one form: the name `pref Cash` with the value 500 gives `pref Cash
// = 500`.
void Interpreter::emit(const std::string& name, const std::string& value) {
  session_.out() << name << " = " << value << "\n";
}

// --- application and time ---

void Interpreter::launch(Args a) {
  arity(a, 0, 1, "launch [SCENE]");
  session_.launch(a.empty() ? std::nullopt : std::optional<std::string>(a[0].text));
}

void Interpreter::restart(Args a) {
  arity(a, 0, 0, "restart");
  session_.restart();
}

void Interpreter::kill(Args a) {
  arity(a, 0, 0, "kill");
  session_.kill();
}

void Interpreter::load(Args a) {
  arity(a, 1, 1, "load SCENE");
  engine::Engine& e = session_.engine();
  // Checked before the engine is asked, so a misspelled scene fails on this line and the running
  // scene stays as it is.
  if (!e.scene_registry().find(a[0].text))
    throw ScriptError("load: no scene named \"" + a[0].text + "\" in the build list");
  e.load_scene(a[0].text);
  // The change takes effect at the end of a frame, so one is run here; the next script line then
  // already meets the new scene.
  session_.run_frames(1);
}

void Interpreter::frames(Args a) {
  arity(a, 1, 1, "frames N");
  auto n = ScriptLine::parse_integer(a[0].text);
  // The sign is tested before the cast to an unsigned count, where -1 would turn into an enormous
  // number of frames.
  if (!n || *n < 0) throw ScriptError("frames: N is a whole number of frames");
  session_.run_frames(static_cast<std::uint64_t>(*n));
}

void Interpreter::wait(Args a) {
  arity(a, 1, 1, "wait DURATION");
  session_.run_frames(frames_for(duration_of(a[0], "wait")));
}

// Checks before each frame and once more after the last. With `within 15s` at 60 frames a second
// the limit is 900: the check runs at i = 0 to 900, with up to 900 frames in between. A condition
// that already holds runs no frame at all.
void Interpreter::until(Args a) {
  double within = 300.0;
  // Only an unquoted `within` in the last place but one is the time limit. It is cut off together
  // with its duration, since the expectation's parser would not know these words.
  if (a.size() >= 2 && !a[a.size() - 2].quoted && a[a.size() - 2].text == "within") {
    within = duration_of(a.back(), "until ... within");
    a = a.first(a.size() - 2);
  }
  // Parsed once, ahead of the loop, so a mistake in the words shows before any frame has run.
  const Expectation e = Expectation::parse(session_, a);
  const std::uint64_t limit = frames_for(within);
  for (std::uint64_t i = 0;; ++i) {
    Outcome o;
    try {
      o = e.check();
    } catch (const ExpectationFailed& f) {
      o = Outcome{false, f.expected(), f.seen()};
    }
    if (o.held) return;
    // Tested after the check, so the state reached by the last allowed frame still counts.
    if (i >= limit)
      throw ExpectationFailed(o.expected + " within " + std::to_string(limit) + " frames", o.seen);
    session_.run_frames(1);
  }
}

void Interpreter::background(Args a) {
  arity(a, 0, 0, "background");
  session_.engine().set_application_paused(true);
}

void Interpreter::foreground(Args a) {
  arity(a, 0, 0, "foreground");
  session_.engine().set_application_paused(false);
}

void Interpreter::clock(Args a) {
  arity(a, 1, 1, "clock +DURATION | clock -DURATION | clock YYYY-MM-DDTHH:MM:SS");
  const std::string& t = a[0].text;
  // A leading sign makes it a shift of the clock; anything else must be a full date and time. The
  // sign is cut off for the parser and applied afterwards, so -24h shifts by -86400 seconds.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    auto d = ScriptLine::parse_duration(std::string_view(t).substr(1));
    if (!d) throw ScriptError("clock: \"" + t + "\" is not a duration");
    // The clock moves in whole seconds: +1.5m adds 90, while +250ms rounds to 0 and moves nothing.
    const auto seconds = static_cast<std::int64_t>(std::llround(*d));
    session_.shift_clock(t[0] == '+' ? seconds : -seconds);
    return;
  }
  std::int64_t seconds = 0;
  if (!engine::LocalClock::parse_iso(t, seconds))
    throw ScriptError("clock: \"" + t + "\" is not YYYY-MM-DDTHH:MM:SS");
  session_.set_clock(seconds);
}

// --- as the player ---

void Interpreter::tap(Args a) {
  arity(a, 1, 1, "tap TARGET");
  engine::SceneObject* o = TargetResolver(session_.engine()).object(a[0].text);
  // A missing or blocked button is a failed expectation and not a script error: the line is well
  // formed, but the game does not show what it needs.
  if (!o) throw ExpectationFailed("a button at " + a[0].text, "no such object");
  const std::string why = WidgetAccess::why_not_pressable(*o);
  if (!why.empty()) throw ExpectationFailed(a[0].text + " to be pressable", why);
  // Dereferenced without a test, which relies on why_not_pressable giving a reason for an object
  // without a button. That must stay true if its rules change.
  WidgetAccess::button_of(*o)->click();
}

void Interpreter::type(Args a) {
  arity(a, 2, 2, "type PATH \"TEXT\"");
  engine::SceneObject* o = TargetResolver(session_.engine()).object(a[0].text);
  if (!o) throw ExpectationFailed("an input field at " + a[0].text, "no such object");
  auto* field = o->get_component<engine::InputField>();
  if (!field) throw ExpectationFailed("an input field at " + a[0].text, "no input field on " + o->path());
  // A player could not type into a hidden field, so the text is not set there.
  if (!o->active_in_hierarchy()) throw ExpectationFailed(a[0].text + " to be shown", "hidden");
  field->set_text_from_user(a[1].text);
}

// Plays a finger over several frames: one for the touch going down, one for each move, one for the
// lift. At 60 frames a second the default of 0.25 seconds makes 15 moves, so `drag PATH 150 0`
// moves 10 pixels a frame and takes 17 frames in all.
void Interpreter::drag(Args a) {
  arity(a, 3, 4, "drag PATH DX DY [DURATION]");
  engine::Engine& e = session_.engine();
  engine::SceneObject* o = TargetResolver(e).object(a[0].text);
  if (!o) throw ExpectationFailed("a touch area at " + a[0].text, "no such object");
  auto dx = ScriptLine::parse_number(a[1].text);
  auto dy = ScriptLine::parse_number(a[2].text);
  if (!dx || !dy) throw ScriptError("drag: DX and DY are numbers of pixels");
  const double seconds = a.size() == 4 ? duration_of(a[3], "drag") : 0.25;
  // At least one step, so the division below never has zero under it and a very short drag still
  // covers its whole distance.
  const std::uint64_t steps = std::max<std::uint64_t>(1, frames_for(seconds));
  // The middle of the screen is the starting point only for objects without a RectTransform.
  glm::vec2 start(static_cast<float>(e.screen().width()) / 2, static_cast<float>(e.screen().height()) / 2);
  if (auto* rect = o->get_component<engine::RectTransform>()) start = rect->anchored_position();
  const glm::vec2 step(static_cast<float>(*dx / static_cast<double>(steps)),
                       static_cast<float>(*dy / static_cast<double>(steps)));
  glm::vec2 at = start;
  // Each phase is set and then given a frame of its own; setting two in a row would replace the
  // first before the game could see it.
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::began}});
  session_.run_frames(1);
  for (std::uint64_t i = 0; i < steps; ++i) {
    at += step;
    e.input().set_touches({engine::Touch{0, at, step, engine::TouchPhase::moved}});
    session_.run_frames(1);
  }
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::ended}});
  session_.run_frames(1);
  // Takes the ended touch away after its frame, so that later frames begin with no finger on the
  // screen.
  e.input().set_touches({});
}

void Interpreter::drive(Args a) {
  arity(a, 1, 2, "drive auto [SKILL] | drive off | drive THROTTLE STEER");
  // Filled in locally and published only by the last line. A bad word throws before that, and the
  // car keeps the command it had.
  platform::DriveCommand c;
  if (a[0].text == "off" && a.size() == 1) {
    c.mode = platform::DriveMode::off;
  } else if (a[0].text == "auto") {
    c.mode = platform::DriveMode::autopilot;
    // Without a SKILL the command keeps the default that DriveCommand sets for it.
    if (a.size() == 2) {
      auto skill = ScriptLine::parse_number(a[1].text);
      if (!skill || *skill < 0 || *skill > 1) throw ScriptError("drive auto: SKILL is a number from 0 to 1");
      c.skill = static_cast<float>(*skill);
    }
  } else {
    auto throttle = ScriptLine::parse_number(a[0].text);
    // Both numbers are required here: a lone THROTTLE leaves steer empty and ends in the usage
    // error.
    auto steer = a.size() == 2 ? ScriptLine::parse_number(a[1].text) : std::nullopt;
    if (!throttle || !steer || *throttle < -1 || *throttle > 1 || *steer < -1 || *steer > 1)
      throw ScriptError(
          "drive: THROTTLE and STEER are numbers from -1 to 1 (or: drive auto [SKILL], drive off)");
    c.mode = platform::DriveMode::fixed;
    c.throttle = static_cast<float>(*throttle);
    c.steer = static_cast<float>(*steer);
  }
  // A static shared by all of the program, so the command can be given without a run in progress.
  platform::PlayerDriver::command = c;
}

// --- as the scene ---

void Interpreter::constant(Args a) {
  arity(a, 2, 2, "const FIELD VALUE");
  ConstFields::get(a[0].text);  // an unknown field fails here, not at the launch
  // The live value changes now; the same line also applies to a launch that follows before any frame runs.
  if (session_.running()) ConstFields::set(a[0].text, a[1].text);
  // Reached only if the live change above did not throw, so a value of the wrong kind is not
  // queued during a run. With no run in progress the value is only queued.
  session_.queue_const(a[0].text, a[1].text);
}

// Finds a component, then one of its bindable operations, converts the words to the operation's
// parameters and calls it. `call SoundManager.PlayAudioClip MainMenu` gives the class
// SoundManager, the operation PlayAudioClip and one argument.
void Interpreter::call(Args a) {
  if (a.empty()) throw ScriptError("usage: call CLASS.OP [ARG...]");
  const std::string& target = a[0].text;
  // The last dot separates the operation, because the part before it may contain dots of its own.
  const auto dot = target.rfind('.');
  if (dot == std::string::npos) throw ScriptError("call: \"" + target + "\" is not CLASS.OP");
  engine::Engine& e = session_.engine();
  TargetResolver r(e);
  const std::string cls = target.substr(0, dot);
  const std::string op_name = target.substr(dot + 1);
  // A name without a dot is looked up as a class; one with a dot is resolved as a target that
  // leads to a component.
  engine::Component* c = cls.find('.') == std::string::npos ? r.component(cls) : r.target_component(cls);
  if (!c) {
    // Tells two failures apart: a class the resolver does not know is a mistake in the script,
    // while a known one with no component found is a state of the game. The index is stripped
    // first, as only the name matters here.
    if (!r.class_exists(IndexedName::parse(cls).name))
      throw ScriptError("call: no component " + cls + " in the loaded scenes");
    throw ExpectationFailed("an active " + cls, "none");
  }
  const engine::Operation* op = c->class_info().find_operation(op_name);
  if (!op)
    throw ScriptError("call: " + c->class_info().name + " has no bindable operation \"" + op_name + "\"");
  // The first word is the target, hence the minus one. The count must match exactly; no parameter
  // can be left out.
  if (a.size() - 1 != op->params.size())
    throw ScriptError("call: " + c->class_info().name + "." + op_name + " takes " +
                      std::to_string(op->params.size()) + " argument(s)");
  engine::ValueList args;
  // All words are converted before the call, so a bad third argument means that the operation does
  // not run at all.
  for (std::size_t i = 0; i < op->params.size(); ++i) args.push_back(argument(e, op->params[i], a[i + 1], i));
  op->call(*c, args);
}

void Interpreter::contact(Args a) {
  arity(a, 2, 2, "contact WHO TARGET");
  engine::Engine& e = session_.engine();
  TargetResolver r(e);
  engine::SceneObject* who = r.object(a[0].text);
  // Only WHO gets this second lookup through the engine; TARGET must be found by the resolver.
  if (!who) who = e.find(a[0].text);
  engine::SceneObject* target = r.object(a[1].text);
  if (!who) throw ExpectationFailed("an object " + a[0].text, "no such object");
  if (!target) throw ExpectationFailed("an object " + a[1].text, "no such object");
  engine::Collider* from = collider_of(*who);
  engine::Collider* into = collider_of(*target);
  if (!from) throw ExpectationFailed(a[0].text + " to have an active collider", "none on " + who->path());
  if (!into) throw ExpectationFailed(a[1].text + " to have an active trigger", "none on " + target->path());
  // The order matters: first the collider that enters, then the one it enters.
  e.physics().contact(*from, *into);
}

// --- the outside world ---

void Interpreter::set(Args a) {
  arity(a, 2, 2, "set NAME VALUE");
  const std::string& name = a[0].text;
  const std::string& value = a[1].text;
  if (name == "net.reachable") {
    engine::Reachability r;
    if (value == "none")
      r = engine::Reachability::none;
    else if (value == "carrier")
      r = engine::Reachability::carrier;
    else if (value == "wifi")
      r = engine::Reachability::wifi;
    else
      throw ScriptError("set net.reachable: none, carrier or wifi");
    session_.engine().application().set_internet_reachability(r);
    return;
  }
  if (name == "random.next") {
    auto n = ScriptLine::parse_integer(value);
    // The range is checked before the cast to int, which would otherwise change a larger number
    // without a word.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) throw ScriptError("set random.next: an integer");
    session_.engine().random().force_next(static_cast<int>(*n));
    return;
  }
  // Each function returns true when it has taken the setting, and the second is asked only if the
  // first has not.
  if (apply_startup_setting(name, value) || apply_ads_setting(name, value)) return;
  // The seven characters of the prefix are cut off, so `remote.price` sets the key price. The
  // fetch and latency names are kept out, so that they are never stored as console values.
  if (name.starts_with("remote.") && name != "remote.fetch" && name != "remote.latency") {
    // The publisher's console; the game sees the value once it has fetched and activated it.
    platform::RemoteConfigService::instance().set_console_value(name.substr(7), value);
    return;
  }
  throw ScriptError("set: unknown setting \"" + name + "\"");
}

void Interpreter::pref(Args a) {
  // Works on the session's store and does not ask for the engine. A line of the wrong shape throws
  // before the commit at the end.
  auto& store = session_.store();
  if (a.size() == 2 && a[0].text == "delete") {
    store.delete_key(a[1].text);
  } else if (a.size() == 4 && a[0].text == "set" && a[2].text == "int") {
    auto n = ScriptLine::parse_integer(a[3].text);
    if (!n || *n < INT32_MIN || *n > INT32_MAX || a[3].quoted)
      throw ScriptError("pref set KEY int N: N is a 32-bit integer");
    store.set_int(a[1].text, static_cast<int>(*n));
  } else if (a.size() == 4 && a[0].text == "set" && a[2].text == "str") {
    store.set_string(a[1].text, a[3].text);
  } else {
    throw ScriptError("usage: pref set KEY int N | pref set KEY str \"TEXT\" | pref delete KEY");
  }
  // As if it had been on disk all along: committed, so a kill keeps it.
  store.commit();
}

void Interpreter::expect(Args a) {
  // One check on the spot, with no frame run; `until` is the command that waits.
  const Outcome o = Expectation::parse(session_, a).check();
  if (!o.held) throw ExpectationFailed(o.expected, o.seen);
}

void Interpreter::mark(Args a) {
  arity(a, 0, 0, "mark");
  session_.mark();
}

void Interpreter::print(Args a) {
  if (a.empty())
    throw ScriptError("usage: print pref KEY | prefs | const | CLASS.FIELD | screen | log | events | hash");
  const std::string& what = a[0].text;
  // Text is shown in display form and integers as plain digits, so a stored text 5 and a stored
  // integer 5 can be told apart.
  auto pref_value = [&](const std::string& key) -> std::string {
    auto& store = session_.store();
    if (!store.has_key(key)) return "absent";
    return store.holds_string(key) ? Value(store.get_string(key)).to_display()
                                   : std::to_string(store.get_int(key));
  };
  if (what == "pref") {
    arity(a, 2, 2, "print pref KEY");
    emit("pref " + a[1].text, pref_value(a[1].text));
  } else if (what == "prefs") {
    for (const auto& entry : session_.store().entries()) emit("pref " + entry.key, pref_value(entry.key));
  } else if (what == "const") {
    for (const std::string& f : ConstFields::names()) emit("const " + f, ConstFields::get(f).to_display());
  } else if (what == "screen") {
    ScreenPrinter::print(session_.engine(), session_.out());
  } else if (what == "log") {
    // Only the lines since the last mark, the same window that the log expectations search.
    for (const auto& entry : session_.log_since_mark()) session_.out() << engine::format_entry(entry) << "\n";
  } else if (what == "events") {
    // Unlike the log, this lists every event held, whatever the mark. The service's events come
    // first and the engine's after them, so the order between the two groups says nothing about
    // time.
    for (const auto& ev : platform::AnalyticsService::instance().events()) {
      std::string line = "event " + ev.name;
      for (const auto& [k, v] : ev.parameters) line += " " + k + "=" + v;
      session_.out() << line << "\n";
    }
    for (const auto& ev : session_.engine().analytics().events()) {
      std::string line = "event engine " + ev.name;
      for (const auto& [k, v] : ev.data) line += " " + k + "=" + v;
      session_.out() << line << "\n";
    }
  } else if (what == "hash") {
    emit("hash", StateHash::compute(session_.engine(), session_.store()));
  } else if (what.find('.') != std::string::npos) {
    // Comes last in the chain, so the fixed words win and any other word with a dot is read as a
    // field.
    arity(a, 1, 1, "print CLASS.FIELD");
    emit(what, TargetResolver(session_.engine()).field(what).to_display());
  } else {
    throw ScriptError("print: unknown \"" + what + "\"");
  }
}

}  // namespace runner
