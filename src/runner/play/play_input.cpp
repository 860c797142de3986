/*
 * Turns window input into player actions and, while a recorder is attached, into script lines that
 * repeat them. Each input method first builds its line, then passes it with the action to
 * carry_out, which performs the action and writes the line only if nothing was thrown. Numbers and
 * text are brought to their recorded form before the action uses them, so the live game and a
 * replay get the same values. start_recording writes the starting state straight to the recorder,
 * so it has to run before the first input.
 */
#include "runner/play/play_input.h"

#include <cstdio>
#include <functional>
#include <iostream>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/preference_store.h"
#include "front/input_recorder.h"
#include "platform/vehicle/player_driver.h"
#include "runner/script/interpreter.h"
#include "runner/script/player_actions.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"

namespace runner {

namespace {
// Two decimals are kept: 123.456 becomes "123.46", and a steer of 0.004 becomes "0.00", which acts
// as no steer at all.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// A number as a replay reads it back from the recorded line.
float read(const std::string& text) {
  return static_cast<float>(ScriptLine::parse_number(text).value_or(0.0));
}
}  // namespace

std::string PlayInput::target_word(engine::SceneObject& object, const std::string& class_name) const {
  TargetResolver r(session_.engine());
  const std::string path = object.path();
  // The path is good only if looking it up leads back to this very object, since a replay will do
  // the same lookup.
  if (r.object(path) == &object) return ScriptLine::quote(path);
  // Another object of the same name comes first: name it by its place among its class.
  const auto all = r.components_of(class_name);
  // The index counts from 0 in the order the resolver lists the class, so the third Button is
  // named Button[2]. It holds for the scene as it is now, which is why callers ask for the word
  // right before acting.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (&all[i]->game_object() == &object) return class_name + "[" + std::to_string(i) + "]";
  return ScriptLine::quote(path);
}

void PlayInput::start_recording(front::InputRecorder& rec, int width, int height,
                                const std::string& content_dir) {
  rec.comment("Recorded by racer play; replay it with:");
  std::string how = "  racer run --seed " + std::to_string(session_.seed()) + " --save :memory:";
  if (!content_dir.empty()) how += " --content " + ScriptLine::quote(content_dir);
  rec.comment(how + " " + ScriptLine::quote(rec.path()));
  rec.command("set screen " + std::to_string(width) + " " + std::to_string(height));
  rec.command("clock " + engine::LocalClock::format_iso(session_.clock_now()));
  // Saved values are written with their type, str or int, so a replay starts from the same save
  // although it runs with one in memory.
  for (const auto& e : session_.store().entries())
    rec.command(
        "pref set " + ScriptLine::quote(e.key) +
        (e.is_string ? " str " + ScriptLine::quoted(e.string_value) : " int " + std::to_string(e.int_value)));
  // The recorder is borrowed, not owned: it must outlive its use here or be detached with
  // record_to(nullptr).
  recorder_ = &rec;
}

void PlayInput::launch(const std::optional<std::string>& scene) {
  const std::string line = scene ? "launch " + ScriptLine::quote(*scene) : std::string("launch");
  // The line itself is split and executed, so the launch takes the same route here as in a replay.
  carry_out(line, [&] { interpreter_.execute(ScriptLine::split(line)); });
}

void PlayInput::tap(engine::SceneObject& button) {
  // The word is worked out before the press, because the press may change the scene and the replay
  // looks the button up in the scene as it was before.
  const std::string word = target_word(button, "Button");
  carry_out("tap " + word, [&] { PlayerActions::press(button, word); });
}

void PlayInput::type(engine::SceneObject& field, const std::string& text) {
  // A typed line never holds a line break; one pasted in would end the script line.
  std::string one_line = text;
  // The cleaned text is both typed and recorded, so a pasted "ab", line break, "cd" enters the
  // field as "abcd" in both.
  std::erase_if(one_line, [](char c) { return c == '\n' || c == '\r'; });
  const std::string word = target_word(field, "InputField");
  carry_out("type " + word + " " + ScriptLine::quoted(one_line),
            [&] { PlayerActions::type(field, word, one_line); });
}

// The recorded numbers are what a replay reads, so the window acts on them, not on the exact point.
void PlayInput::touch(glm::vec2 p) {
  const std::string x = number(p.x), y = number(p.y);
  // The point is read back from its text, so a touch at 10.126 lands on 10.13 now and in the
  // replay.
  carry_out("touch " + x + " " + y, [&] {
    PlayerActions::touch(session_.engine().input(), {read(x), read(y)});
  });
}

void PlayInput::touch_up() {
  carry_out("touch up", [&] { PlayerActions::lift(session_.engine().input()); });
}

void PlayInput::drive(float throttle, float steer) {
  const std::string t = number(throttle), s = number(steer);
  carry_out("drive " + t + " " + s, [&] {
    // Throttle and steer go through the same rounding as a touch, and the mode is fixed, so the
    // car is given exactly these two values.
    PlayerActions::drive({.mode = platform::DriveMode::fixed, .throttle = read(t), .steer = read(s)});
  });
}

void PlayInput::carry_out(const std::string& line, const std::function<void()>& act) {
  try {
    act();
  } catch (const ExpectationFailed& f) {
    std::cerr << "play: " << line << ": " << f.seen() << "\n";
    // Returning here keeps the refused line out of the recording, where it would stop the replay,
    // as a script ends at its first failure. Other exceptions pass through to the caller, also
    // unrecorded.
    return;
  } catch (const ScriptError& e) {
    std::cerr << "play: " << line << ": " << e.what() << "\n";
    return;
  }
  // No recorder is attached while a script plays in the window, as its lines are copied into the
  // recording separately; writing here too would double them.
  if (recorder_) recorder_->command(line);
}

}  // namespace runner
