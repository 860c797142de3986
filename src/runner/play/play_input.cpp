#include "runner/play/play_input.h"

#include <cstdio>
#include <iostream>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/preference_store.h"
#include "front/input_recorder.h"
#include "runner/script/interpreter.h"
#include "runner/script/script_error.h"
#include "runner/script/script_line.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"

namespace runner {

namespace {
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
}  // namespace

std::string PlayInput::target_word(engine::SceneObject& object, const std::string& class_name) const {
  TargetResolver r(session_.engine());
  const std::string path = object.path();
  if (r.object(path) == &object) return ScriptLine::quote(path);
  // Another object of the same name comes first: name it by its place among its class.
  const auto all = r.components_of(class_name);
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
  for (const auto& e : session_.store().entries())
    rec.command(
        "pref set " + ScriptLine::quote(e.key) +
        (e.is_string ? " str " + ScriptLine::quoted(e.string_value) : " int " + std::to_string(e.int_value)));
  recorder_ = &rec;
}

void PlayInput::launch(const std::optional<std::string>& scene) {
  carry_out(scene ? "launch " + ScriptLine::quote(*scene) : std::string("launch"));
}

void PlayInput::tap(engine::SceneObject& button) {
  carry_out("tap " + target_word(button, "Button"));
}

void PlayInput::type(engine::SceneObject& field, const std::string& text) {
  // A typed line never holds a line break; one pasted in would end the script line.
  std::string one_line = text;
  std::erase_if(one_line, [](char c) { return c == '\n' || c == '\r'; });
  carry_out("type " + target_word(field, "InputField") + " " + ScriptLine::quoted(one_line));
}

void PlayInput::touch(glm::vec2 p) {
  carry_out("touch " + number(p.x) + " " + number(p.y));
}

void PlayInput::touch_up() {
  carry_out("touch up");
}

void PlayInput::drive(float throttle, float steer) {
  carry_out("drive " + number(throttle) + " " + number(steer));
}

void PlayInput::carry_out(const std::string& line) {
  try {
    interpreter_.execute(ScriptLine::split(line));
  } catch (const ExpectationFailed& f) {
    std::cerr << "play: " << line << ": " << f.seen() << "\n";
    return;
  } catch (const ScriptError& e) {
    std::cerr << "play: " << line << ": " << e.what() << "\n";
    return;
  }
  if (recorder_) recorder_->command(line);
}

}  // namespace runner
